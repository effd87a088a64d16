#include "level/level_file.h"

#include <new>
#include <stdexcept>

#include "files/failure.h"
#include "files/file_failure.h"
#include "files/name_case.h"
#include "files/plain_file.h"
#include "files/replace_file.h"
#include "level/level_bytes.h"

namespace tibo {
namespace {

// A file too large to hold in memory fails like every other file, with an error number.
template <typename Action>
void failingOutOfMemory(const std::string& path, Action action) {
  const auto outOfMemory = [&] {
    return files::Failure(files::error_number::OutOfMemory, "out of memory: " + path);
  };
  try {
    action();
  } catch (const std::bad_alloc&) {
    throw outOfMemory();
  } catch (const std::length_error&) {
    throw outOfMemory();
  }
}

}  // namespace

void readLevelFile(const std::string& path, Level& level) {
  failingOutOfMemory(path, [&] {
    readLevel(files::readPlainFile(files::resolveFileNameCase(path), LargestLevelFile, "a level"),
              level);
  });
}

void writeLevelFile(const std::string& path, const Level& level,
                    const std::filesystem::path& backupFolder) {
  failingOutOfMemory(path, [&] {
    const std::string bytes = formatLevel(level);
    files::requireUsableFileName(path);
    files::replaceFileBytes(files::resolveFileNameCase(path), bytes, backupFolder);
  });
}

}  // namespace tibo
