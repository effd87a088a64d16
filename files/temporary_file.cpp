#include "files/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>

namespace tibo::files {
namespace {

constexpr int TemporaryNameAttempts = 100;
constexpr std::string_view TemporaryPrefix = ".tibo-";
constexpr std::size_t TemporaryRandomCharacters = 6;
constexpr std::string_view TemporaryCharacters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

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

}  // namespace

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

int createTemporaryFile(int directory, mode_t mode, std::string& name, FileDescriptor& fd) {
  std::random_device entropy;
  std::mt19937 random(entropy());
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    name = temporaryName(random);
    // O_EXCL: a link planted at the name is never followed.
    fd = FileDescriptor(::openat(directory, name.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (fd.get() >= 0) {
      ::flock(fd.get(), LOCK_EX | LOCK_NB);  // a file system without locks relies on the pid
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

TemporaryFile::~TemporaryFile() {
  if (!name_.empty()) ::unlinkat(directory_, name_.c_str(), 0);
}

int writeAll(int fd, std::string_view bytes, off_t offset, std::size_t* done) {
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

int flushToDisk(int fd) {
  return ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
}

void syncDirectory(int directory) {
  const FileDescriptor fd(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace tibo::files
