#include "level/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "level/user_folders.h"
#include "pc/file_descriptor.h"
#include "pc/file_failure.h"
#include "pc/plain_file.h"

namespace tibo {
namespace {

namespace fs = std::filesystem;

constexpr mode_t NewFileMode = 0666;
constexpr mode_t BackupMode = 0600;
constexpr int TemporaryNameAttempts = 100;
constexpr std::string_view TemporaryPrefix = ".tibo-";
constexpr std::size_t TemporaryRandomCharacters = 6;
constexpr std::string_view TemporaryCharacters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// As many links as the system itself follows in one path.
constexpr int MostLinksFollowed = 40;
// Far above any level: the largest the writer makes, 101 strings of the longest, is 3.3 MB.
constexpr std::size_t LargestFileRead = std::size_t{64} << 20;

// A file named by a directory held open and a name inside it, so that everything is done by the
// short name: the full path may be longer than the system takes.
struct Place {
  FileDescriptor directory;
  std::string name;
  int openError = 0;  // errno of a directory that could not be opened
};

Place placeIn(int directory, const std::string& path) {
  const fs::path asPath(path);
  std::string parent = asPath.parent_path().string();
  if (parent.empty()) parent = ".";
  Place place;
  place.name = asPath.filename().string();
  if (place.name.empty()) place.name = ".";  // "sub/": the directory itself
  place.directory =
      FileDescriptor(::openat(directory, parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (place.directory.get() < 0) place.openError = errno;
  return place;
}

// Where `path` leads: symbolic links are followed, each relative to the directory holding it (an
// absolute target from the root), so saving through a link replaces the file it names and a
// dangling link gets its target created. errno of a failure, 0 on success.
int followLinks(const std::string& path, Place& place) {
  place = placeIn(AT_FDCWD, path);
  for (int hop = 0;; ++hop) {
    if (place.openError != 0) return place.openError;
    struct stat status {};
    if (::fstatat(place.directory.get(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      return errno == ENOENT ? 0 : errno;
    }
    if (!S_ISLNK(status.st_mode)) return 0;
    if (hop == MostLinksFollowed) return ELOOP;
    std::array<char, PATH_MAX> target{};
    const ssize_t length =
        ::readlinkat(place.directory.get(), place.name.c_str(), target.data(), target.size());
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) >= target.size()) return ENAMETOOLONG;
    place = placeIn(place.directory.get(), std::string(target.data(), length));
  }
}

// Temporary files are named .tibo-PID-XXXXXX after the process that writes them, which holds a
// lock on the file while it lives; its pid and the lock together tell a leftover of a killed save.
std::string temporaryName(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> pick(0, TemporaryCharacters.size() - 1);
  std::string name(TemporaryPrefix);
  name += std::to_string(::getpid()) + "-";
  for (std::size_t i = 0; i < TemporaryRandomCharacters; ++i) {
    name += TemporaryCharacters[pick(random)];
  }
  return name;
}

// The pid in a name of a temporary file, or nothing for any other name.
std::optional<pid_t> temporaryFileOwner(std::string_view name) {
  if (!name.starts_with(TemporaryPrefix)) return std::nullopt;
  name.remove_prefix(TemporaryPrefix.size());
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9) return std::nullopt;
  long pid = 0;
  for (char c : name.substr(0, dash)) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  const std::string_view random = name.substr(dash + 1);
  if (random.size() != TemporaryRandomCharacters ||
      random.find_first_not_of(TemporaryCharacters) != std::string_view::npos || pid <= 0) {
    return std::nullopt;
  }
  return static_cast<pid_t>(pid);
}

bool processIsGone(pid_t pid) {
  return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the leftover temporary files of saves that were killed: a plain file of ours with the
// name of one, whose process is gone and whose lock nobody holds. Another live process's file, or
// anything else, stays. Nothing here fails a save.
void removeLeftovers(int directory) {
  const int listed = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* entries = ::fdopendir(listed);
  if (entries == nullptr) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    const std::optional<pid_t> owner = temporaryFileOwner(entry->d_name);
    if (!owner || !processIsGone(*owner)) continue;
    const FileDescriptor fd(
        ::openat(directory, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      continue;
    }
    ::unlinkat(directory, entry->d_name, 0);
  }
  ::closedir(entries);
}

// Removes the temporary file unless it has been renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(int directory, std::string name) : directory_(directory), name_(std::move(name)) {}
  ~TemporaryFile() {
    if (!name_.empty()) ::unlinkat(directory_, name_.c_str(), 0);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& name() const { return name_; }
  void release() { name_.clear(); }

 private:
  int directory_;
  std::string name_;
};

// Creates a fresh file in `directory`, locked, and names it in `name`; the kernel applies the
// umask to `mode`. errno of a failure, 0 on success.
int createTemporaryFile(int directory, mode_t mode, std::string& name, FileDescriptor& fd) {
  std::random_device entropy;
  std::mt19937 random(entropy());
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    name = temporaryName(random);
    fd = FileDescriptor(
        ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.get() >= 0) {
      ::flock(fd.get(), LOCK_EX | LOCK_NB);  // a file system without locks relies on the pid
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// errno of the first failing write, 0 when every byte is written at `offset` on; `done` counts the
// bytes written.
int writeAll(int fd, std::string_view bytes, off_t offset, std::size_t* done = nullptr) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
    if (done != nullptr) *done += static_cast<std::size_t>(written);
  }
  return 0;
}

// EINVAL: the file system cannot sync; the data still reaches the file.
int flush(int fd) {
  return ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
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

void syncDirectory(int directory) {
  const FileDescriptor fd(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());  // durability of the rename only; the data is safe
}

// A temporary file beside `place`, written, flushed and renamed over it. errno of a failure, 0 on
// success; a failure leaves nothing behind.
int replaceAtomically(const Place& place, std::string_view bytes, const struct stat* existing,
                      mode_t mode) {
  const int directory = place.directory.get();
  removeLeftovers(directory);
  std::string name;
  FileDescriptor fd;
  if (const int error = createTemporaryFile(directory, mode, name, fd)) return error;
  TemporaryFile temporary(directory, name);
  int error = existing != nullptr ? keepOwnerAndMode(fd.get(), *existing) : 0;
  if (error == 0) error = writeAll(fd.get(), bytes, 0);
  if (error == 0) error = flush(fd.get());
  const int closeError = fd.close();
  if (error == 0) error = closeError;
  if (error == 0 && ::renameat(directory, name.c_str(), directory, place.name.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) return error;
  temporary.release();
  syncDirectory(directory);
  return 0;
}

// The name of the copy kept while the file `name` is rewritten, short enough for any
// folder: the file's own name may take all a name can hold.
std::string backupName(const std::string& name) {
  constexpr std::size_t KeptCharacters = 200;
  return "before-save-" + std::to_string(::getpid()) + "-" + name.substr(0, KeptCharacters);
}

// Rewrites the file in place, for a file that cannot be replaced by a rename (it has other hard
// links, or its directory may not be written). The old contents are copied into `backupFolder`
// first and the copy is removed once the new contents are flushed; a failing write puts the old
// contents back. errno of a failure, 0 on success.
int rewriteInPlace(const Place& place, std::string_view bytes, const fs::path& backupFolder,
                   std::string& keptCopy) {
  const FileDescriptor fd(
      ::openat(place.directory.get(), place.name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) return errno;
  std::string old;
  if (const int error = readRest(fd.get(), old, LargestFileRead)) return error;

  if (backupFolder.empty()) return EACCES;
  ensureFolder(backupFolder);
  Place backup = placeIn(AT_FDCWD, (backupFolder / backupName(place.name)).string());
  if (backup.openError != 0) return backup.openError;
  if (const int error = replaceAtomically(backup, old, nullptr, BackupMode)) return error;
  const auto removeBackup = [&] { ::unlinkat(backup.directory.get(), backup.name.c_str(), 0); };

  // Written over the old bytes before the file is cut to size, so that a full disk or a file-size
  // limit meets the write while the old blocks are still the file's; putting back only the old
  // bytes that were overwritten then needs no new room.
  std::size_t overwritten = 0;
  int error = writeAll(fd.get(), bytes, 0, &overwritten);
  if (error == 0 && ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) error = errno;
  // Cut to size, the file may have lost old bytes beyond the new ones too.
  if (error == 0) overwritten = old.size();
  if (error == 0) error = flush(fd.get());
  if (error == 0) {
    removeBackup();
    return 0;
  }
  const std::string_view lost = std::string_view(old).substr(0, overwritten);
  const bool restored = writeAll(fd.get(), lost, 0) == 0 &&
                        ::ftruncate(fd.get(), static_cast<off_t>(old.size())) == 0 &&
                        flush(fd.get()) == 0;
  if (restored) {
    removeBackup();
  } else {
    keptCopy = (backupFolder / backup.name).string();
  }
  return error;
}

bool cannotCreateIn(int error) {
  return error == EACCES || error == EPERM;
}

}  // namespace

std::string readFileBytes(const std::string& path) {
  return readPlainFile(path, LargestFileRead, "a level");
}

void replaceFileBytes(const std::string& path, std::string_view bytes,
                      const fs::path& backupFolder) {
  requireUsableFileName(path);
  Place place;
  if (const int error = followLinks(path, place)) throw fileFailure(error, path, FileUse::Writing);
  const int directory = place.directory.get();

  struct stat existing {};
  const bool exists = ::fstatat(directory, place.name.c_str(), &existing, 0) == 0;
  // A name too long, or a path through a file, fails here as the file's own open would.
  if (!exists && errno != ENOENT) throw fileFailure(errno, path, FileUse::Writing);
  if (exists && S_ISDIR(existing.st_mode)) throw fileFailure(EISDIR, path, FileUse::Writing);
  // The rename would put a plain file in the place of a pipe, a socket or a device node.
  if (exists && !S_ISREG(existing.st_mode)) throw fileFailure(EINVAL, path, FileUse::Writing);
  // The atomic replace only needs the directory, so a file the caller may not write would be
  // replaced all the same; refuse it as the file's own open would.
  if (exists && ::faccessat(directory, place.name.c_str(), W_OK, 0) != 0 &&
      (errno == EACCES || errno == EROFS)) {
    throw fileFailure(errno, path, FileUse::Writing);
  }

  // A rename would cut the other hard links off the new contents.
  const bool linked = exists && existing.st_nlink > 1;
  int error =
      linked ? 0 : replaceAtomically(place, bytes, exists ? &existing : nullptr, NewFileMode);
  std::string keptCopy;
  // A directory the caller may not write still lets a file the caller may write be rewritten.
  if (linked || (exists && cannotCreateIn(error))) {
    error = rewriteInPlace(place, bytes, backupFolder, keptCopy);
  }
  if (error == 0) return;
  Failure failure = fileFailure(error, path, FileUse::Writing);
  if (keptCopy.empty()) throw failure;
  throw Failure(failure.number(),
                std::string(failure.what()) + "; the old contents are kept in " + keptCopy,
                failure.systemError());
}

}  // namespace tibo
