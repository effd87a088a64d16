/*
 * Joins the byte format to the disk: reading resolves the name, loads the whole file and parses
 * it, and writing formats the level before it replaces the file. Both run inside one wrapper that
 * turns the standard library's memory exceptions into a Failure.
 */
#include "level/level_file.h"

#include <new>
#include <stdexcept>

#include "level/file_access.h"
#include "level/level_bytes.h"
#include "pc/failure.h"
#include "pc/file_failure.h"

namespace tibo {
namespace {

// A file too large to hold in memory fails like every other file, with an error number.
template <typename Action>
void failingOutOfMemory(const std::string& path, Action action) {
  const auto outOfMemory = [&] {
    return Failure(error_number::OutOfMemory, "out of memory: " + path);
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
  // The temporary string lives until readLevel returns, so views into it stay valid while parsing.
  failingOutOfMemory(path, [&] { readLevel(readFileBytes(resolveFileNameCase(path)), level); });
}

void writeLevelFile(const std::string& path, const Level& level,
                    const std::filesystem::path& backupFolder) {
  failingOutOfMemory(path, [&] {
    // Formatting comes first, so a level that is refused fails before the disk is touched.
    const std::string bytes = formatLevel(level);
    requireUsableFileName(path);
    replaceFileBytes(resolveFileNameCase(path), bytes, backupFolder);
  });
}

}  // namespace tibo
