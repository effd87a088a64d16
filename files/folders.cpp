#include "files/folders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/failure.h"

namespace tibo::files {

namespace {

void makeFolders(const std::filesystem::path& folder, mode_t mode) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    // The browser's file system answers EINVAL, not EEXIST, for its root.
    if (made == "/") continue;
    if (::mkdir(made.c_str(), mode) != 0 && errno != EEXIST) {
      throw Failure(error_number::PathFileAccessError,
                    "cannot make " + made.string() + ": " + std::strerror(errno));
    }
  }
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    throw Failure(error_number::PathFileAccessError, folder.string() + " is not a folder");
  }
}

}  // namespace

void ensureFolder(const std::filesystem::path& folder) {
  makeFolders(folder, 0700);
}

void ensureSharedFolder(const std::filesystem::path& folder) {
  makeFolders(folder, 0777);
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder,
                                           std::string_view extension) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != extension) continue;
    std::error_code error;
    if (entry.is_regular_file(error) || error || entry.is_symlink(error)) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace tibo::files
