#include "files/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "files/failure.h"
#include "files/file_descriptor.h"
#include "files/file_failure.h"

namespace tibo::files {
namespace {

constexpr std::size_t Megabyte = std::size_t{1} << 20;

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

// Non-blocking, so that a named pipe without a writer cannot hold the open up.
FileDescriptor openPlainFile(const std::string& path, struct stat& status) {
  requireUsableFileName(path);
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.isOpen()) throw fileFailure(errno, path, FileUse::Reading);
  if (::fstat(fd.get(), &status) != 0) throw fileFailure(errno, path, FileUse::Reading);
  if (!S_ISREG(status.st_mode)) {
    throw Failure(
        error_number::PathFileAccessError,
        "path/file access error: " + path + " is " + kindOf(status.st_mode) + ", not a plain file");
  }
  return fd;
}

}  // namespace

int readRest(int fd, std::string& bytes, std::size_t largest) {
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    const std::size_t room = largest - std::min(largest, bytes.size());
    bytes.append(buffer.data(), std::min(room, static_cast<std::size_t>(got)));
    if (static_cast<std::size_t>(got) > room) return EFBIG;
  }
}

std::string readPlainFile(const std::string& path, std::size_t largest, std::string_view holder) {
  struct stat status {};
  const FileDescriptor fd = openPlainFile(path, status);
  // Some plain files never end (/proc/self/pagemap), and their size says 0.
  const auto tooLarge = [&] {
    return Failure(error_number::OutOfMemory, "out of memory: " + path + " is larger than " +
                                                  std::to_string(largest / Megabyte) +
                                                  " MB, far more than " + std::string(holder) +
                                                  " holds");
  };
  if (static_cast<std::uintmax_t>(status.st_size) > largest) throw tooLarge();
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  const int error = readRest(fd.get(), bytes, largest);
  if (error == EFBIG) throw tooLarge();
  if (error != 0) throw fileFailure(error, path, FileUse::Reading);
  return bytes;
}

std::string readPlainFileStart(const std::string& path, std::size_t count) {
  struct stat status {};
  const FileDescriptor fd = openPlainFile(path, status);
  std::string bytes;
  const int error = readRest(fd.get(), bytes, count);
  if (error != 0 && error != EFBIG) throw fileFailure(error, path, FileUse::Reading);
  return bytes;
}

}  // namespace tibo::files
