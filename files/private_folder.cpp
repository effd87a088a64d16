#include "files/private_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/file_failure.h"
#include "files/folders.h"
#include "files/plain_file.h"
#include "files/temporary_file.h"

namespace tibo::files {
namespace {

constexpr mode_t PrivateMode = 0600;

// The folder, not a link to one; refused unless it is the user's own and only the user may write
// it. nullopt when it is missing.
std::optional<FileDescriptor> openChecked(const std::filesystem::path& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.isOpen()) {
    const int error = errno;
    if (error == ENOENT) return std::nullopt;
    struct stat named {};
    const bool namedExists = ::lstat(path.c_str(), &named) == 0;
    // A file in the place of a folder above it: making the folder says which.
    if (error == ENOTDIR && !namedExists) return std::nullopt;
    if (namedExists && S_ISLNK(named.st_mode)) {
      throw FolderRefused(error_number::PathFileAccessError,
                          path.string() + " is a symbolic link, not a folder of your own");
    }
    if (error == ENOTDIR) {
      throw Failure(error_number::PathFileAccessError, path.string() + " is not a folder");
    }
    throw fileFailure(error, path.string(), FileUse::Reading);
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) throw fileFailure(errno, path.string(), FileUse::Reading);
  if (status.st_uid != ::geteuid()) {
    throw FolderRefused(error_number::PathFileAccessError,
                        path.string() + " belongs to another user");
  }
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    throw FolderRefused(error_number::PathFileAccessError,
                        path.string() + " may be written by other users");
  }
  return fd;
}

void requirePlainName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    throw Failure(error_number::BadFileName, "bad file name: " + name);
  }
}

// `from` under the name `to` as well, never replacing a file there (EEXIST); a file system without
// hard links has the name moved instead, still without replacing. errno of a failure, 0 on success.
int linkWithoutReplacing(int folder, const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
  // The browser's file system has neither hard links nor renameat2, and the page is its only
  // writer: the name is moved when it is free.
  struct stat existing {};
  if (::fstatat(folder, to.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return ::renameat(folder, from.c_str(), folder, to.c_str()) == 0 ? 0 : errno;
#else
  if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) == 0) return 0;
  if (errno != EPERM && errno != EOPNOTSUPP) return errno;
  return ::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
#endif
}

}  // namespace

PrivateFolder PrivateFolder::open(const std::filesystem::path& path) {
  if (auto folder = openExisting(path)) return std::move(*folder);
  ensureFolder(path);
  if (auto folder = openExisting(path)) return std::move(*folder);
  throw Failure(error_number::PathFileAccessError, "cannot make " + path.string());
}

std::optional<PrivateFolder> PrivateFolder::openExisting(const std::filesystem::path& path) {
  std::optional<FileDescriptor> fd = openChecked(path);
  if (!fd) return std::nullopt;
  return PrivateFolder(path, std::move(*fd));
}

std::vector<FolderEntry> PrivateFolder::plainFiles() const {
  std::vector<FolderEntry> entries;
  const int listed = ::openat(fd_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return entries;
  DIR* directory = ::fdopendir(listed);
  if (directory == nullptr) {
    ::close(listed);
    return entries;
  }
  while (const dirent* entry = ::readdir(directory)) {
    struct stat status {};
    if (::fstatat(fd_.get(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode)) {
      continue;
    }
    entries.push_back({entry->d_name, status.st_mtime});
  }
  ::closedir(directory);
  return entries;
}

std::optional<FileDescriptor> PrivateFolder::createLocked(const std::string& name,
                                                          std::string_view bytes) {
  requirePlainName(name);
  const std::string path = (path_ / name).string();
  // Written and locked under a temporary name, then linked to its own, which a link never
  // replaces: another process never finds the name empty, half written or free to lock.
  std::string temporaryName;
  FileDescriptor fd;
  if (const int error = createTemporaryFile(fd_.get(), PrivateMode, temporaryName, fd)) {
    throw fileFailure(error, path, FileUse::Writing);
  }
  const TemporaryFile temporary(fd_.get(), temporaryName);
  int error = writeAll(fd.get(), bytes, 0);
  if (error == 0) error = flushToDisk(fd.get());
  if (error == 0) error = linkWithoutReplacing(fd_.get(), temporaryName, name);
  if (error == EEXIST) return std::nullopt;
  if (error != 0) throw fileFailure(error, path, FileUse::Writing);
  syncDirectory(fd_.get());
  return fd;  // the temporary name goes; the lock stays with the file
}

FileDescriptor PrivateFolder::replaceLocked(const std::string& name, std::string_view bytes) {
  requirePlainName(name);
  const std::string path = (path_ / name).string();
  removeLeftovers(fd_.get());
  std::string temporaryName;
  FileDescriptor fd;
  if (const int error = createTemporaryFile(fd_.get(), PrivateMode, temporaryName, fd)) {
    throw fileFailure(error, path, FileUse::Writing);
  }
  TemporaryFile temporary(fd_.get(), temporaryName);
  int error = writeAll(fd.get(), bytes, 0);
  if (error == 0) error = flushToDisk(fd.get());
  if (error == 0 && ::renameat(fd_.get(), temporaryName.c_str(), fd_.get(), name.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) throw fileFailure(error, path, FileUse::Writing);
  temporary.release();
  syncDirectory(fd_.get());
  return fd;  // still open, so the copy keeps the temporary file's lock
}

std::optional<LockedContents> PrivateFolder::readUnlocked(const std::string& name,
                                                          std::size_t largest) const {
  requirePlainName(name);
  const std::string path = (path_ / name).string();
  FileDescriptor fd(
      ::openat(fd_.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.isOpen()) throw fileFailure(errno, path, FileUse::Reading);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) throw fileFailure(errno, path, FileUse::Reading);
  if (!S_ISREG(status.st_mode)) {
    throw Failure(error_number::PathFileAccessError,
                  "path/file access error: " + path + " is not a plain file");
  }
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return std::nullopt;
  LockedContents contents;
  const int error = readRest(fd.get(), contents.bytes, largest);
  if (error == EFBIG) {
    throw Failure(error_number::OutOfMemory, "out of memory: " + path + " is too large");
  }
  if (error != 0) throw fileFailure(error, path, FileUse::Reading);
  contents.lock = std::move(fd);
  return contents;
}

bool PrivateFolder::isLocked(const std::string& name) const {
  const FileDescriptor fd(
      ::openat(fd_.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  return fd.isOpen() && ::flock(fd.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

void PrivateFolder::remove(const std::string& name) const {
  if (name.empty() || name.find('/') != std::string::npos) return;
  ::unlinkat(fd_.get(), name.c_str(), 0);
}

}  // namespace tibo::files
