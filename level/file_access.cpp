#include "level/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "level/file_failure.h"

namespace tibo {
namespace {

constexpr mode_t NewFileMode = 0644;
constexpr int TemporaryNameAttempts = 100;
constexpr std::string_view TemporaryPrefix = ".tibo-";
constexpr int TemporaryRandomCharacters = 6;

// Closes the descriptor it holds when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  // Closes now and returns the errno of a failed close, 0 on success.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// The directory a file is saved into, held open so that the temporary file beside the target is
// made, renamed and removed by its own short name: its full path may be longer than the system
// takes even where the target's is not.
class Directory {
 public:
  explicit Directory(const std::string& path)
      : fd_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
  bool isOpen() const { return fd_.get() >= 0; }
  int get() const { return fd_.get(); }

 private:
  FileDescriptor fd_;
};

// Removes the temporary file unless it has been renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(const Directory& directory, std::string name)
      : directory_(directory), name_(std::move(name)) {}
  ~TemporaryFile() {
    if (!name_.empty()) ::unlinkat(directory_.get(), name_.c_str(), 0);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& name() const { return name_; }
  void release() { name_.clear(); }

 private:
  const Directory& directory_;
  std::string name_;
};

std::string directoryOf(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

// The file a symbolic link names, so that saving through a link replaces its target; other
// names, dangling links included, are used as they are.
std::string followLink(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  std::array<char, PATH_MAX> resolved{};
  if (::realpath(path.c_str(), resolved.data()) == nullptr) return path;
  return resolved.data();
}

// A name of fixed length, far below any file system's limit on a name, whatever the target's.
std::string temporaryName(std::mt19937& random) {
  static constexpr std::string_view Characters =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::uniform_int_distribution<std::size_t> pick(0, Characters.size() - 1);
  std::string name(TemporaryPrefix);
  for (int i = 0; i < TemporaryRandomCharacters; ++i) name += Characters[pick(random)];
  return name;
}

// Creates a fresh file in `directory` and names it in `name`; the kernel applies the umask to
// NewFileMode.
int createTemporaryFile(const Directory& directory, std::string& name) {
  std::random_device entropy;
  std::mt19937 random(entropy());
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    name = temporaryName(random);
    const int fd = ::openat(directory.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                            NewFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// errno of the first failing write, 0 when every byte is written.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// The atomic replace only needs the directory, so a file the caller may not write would be
// replaced all the same; refuse it as the file's own open would.
void requireWritableFile(const std::string& target, const std::string& path) {
  if (::access(target.c_str(), W_OK) == 0) return;
  const int error = errno;
  if (error == EACCES || error == EROFS) throw fileFailure(error, path, FileUse::Writing);
}

// Gives the new file the owner, group and mode of the one it replaces as far as the caller may:
// another user's file becomes the caller's, but keeps its group when the caller is a member.
// The mode comes last, because a change of owner clears the set-user-ID and set-group-ID bits.
// errno of a failure other than a refused permission, 0 otherwise.
int keepOwnerAndMode(int fd, const struct stat& existing) {
  if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
    if (errno != EPERM) return errno;
    if (::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) != 0 && errno != EPERM) return errno;
  }
  if (::fchmod(fd, existing.st_mode & 07777) != 0 && errno != EPERM) return errno;
  return 0;
}

void syncDirectory(const Directory& directory) {
  const FileDescriptor fd(::openat(directory.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());  // durability of the rename only; the data is safe
}

}  // namespace

std::string readFileBytes(const std::string& path) {
  requireUsableFileName(path);
  // Non-blocking, so that a named pipe without a writer cannot hold the open up.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) throw fileFailure(errno, path, FileUse::Reading);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) throw fileFailure(errno, path, FileUse::Reading);
  if (S_ISDIR(status.st_mode)) throw fileFailure(EISDIR, path, FileUse::Reading);
  // A pipe or a device may never end (/dev/zero); a level file is a plain file.
  if (!S_ISREG(status.st_mode)) throw fileFailure(EINVAL, path, FileUse::Reading);

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));  // too large fails here, not midway
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t count = ::read(fd.get(), buffer.data(), buffer.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      throw fileFailure(errno, path, FileUse::Reading);
    }
    if (count == 0) break;
    bytes.append(buffer.data(), static_cast<std::size_t>(count));
  }
  return bytes;
}

void replaceFileBytes(const std::string& path, std::string_view bytes) {
  requireUsableFileName(path);
  const std::string target = followLink(path);

  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  // A name too long, or a path through a file, fails here as the file's own open would.
  if (!exists && errno != ENOENT) throw fileFailure(errno, path, FileUse::Writing);
  if (exists && S_ISDIR(existing.st_mode)) throw fileFailure(EISDIR, path, FileUse::Writing);
  // The rename would put a plain file in the place of a pipe, a socket or a device node.
  if (exists && !S_ISREG(existing.st_mode)) throw fileFailure(EINVAL, path, FileUse::Writing);
  if (exists) requireWritableFile(target, path);

  const Directory directory(directoryOf(target));
  if (!directory.isOpen()) throw fileFailure(errno, path, FileUse::Writing);
  const std::string targetName = std::filesystem::path(target).filename().string();
  std::string temporaryName;
  FileDescriptor fd(createTemporaryFile(directory, temporaryName));
  if (fd.get() < 0) throw fileFailure(errno, path, FileUse::Writing);
  TemporaryFile temporary(directory, temporaryName);

  int error = exists ? keepOwnerAndMode(fd.get(), existing) : 0;
  if (error == 0) error = writeAll(fd.get(), bytes);
  // EINVAL: the file system cannot sync; the data still reaches the file.
  if (error == 0 && ::fsync(fd.get()) != 0 && errno != EINVAL) error = errno;
  const int closeError = fd.close();
  if (error == 0) error = closeError;
  if (error == 0 && ::renameat(directory.get(), temporary.name().c_str(), directory.get(),
                               targetName.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) throw fileFailure(error, path, FileUse::Writing);
  temporary.release();
  syncDirectory(directory);
}

}  // namespace tibo
