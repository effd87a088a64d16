#include "files/file_failure.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tibo::files {
namespace {

bool directoryExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string directoryOf(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

}  // namespace

void requireUsableFileName(const std::string& path) {
  if (path.empty()) throw Failure(error_number::BadFileName, "bad file name: the name is empty");
  if (path.find('\0') != std::string::npos) {
    throw Failure(error_number::BadFileName, "bad file name: the name holds a NUL byte");
  }
}

Failure fileFailure(int errnoValue, const std::string& path, FileUse use) {
  const std::string reason = std::string(" (") + std::strerror(errnoValue) + ")";
  switch (errnoValue) {
    case ENOENT:
      if (use == FileUse::Reading && directoryExists(directoryOf(path))) {
        return Failure(error_number::FileNotFound, "file not found: " + path, errnoValue);
      }
      return Failure(error_number::PathNotFound, "path not found: " + path, errnoValue);
    case ENOTDIR:
      return Failure(error_number::PathNotFound, "path not found: " + path + reason, errnoValue);
    case ENAMETOOLONG:
      return Failure(error_number::BadFileName, "bad file name: " + path + reason, errnoValue);
    case ENOSPC:
    case EDQUOT:
      return Failure(error_number::DiskFull, "disk full: " + path + reason, errnoValue);
    default:  // EISDIR, EACCES, EROFS, EPERM and whatever else the system reports
      return Failure(error_number::PathFileAccessError, "path/file access error: " + path + reason,
                     errnoValue);
  }
}

}  // namespace tibo::files
