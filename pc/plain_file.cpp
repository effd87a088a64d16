#include "pc/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "pc/failure.h"
#include "pc/file_descriptor.h"
#include "pc/file_failure.h"

namespace tibo {
namespace {

constexpr std::size_t Megabyte = std::size_t{1} << 20;

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

FileDescriptor openPlainFile(const std::string& path) {
  requireUsableFileName(path);
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.isOpen()) throw fileFailure(errno, path, FileUse::Reading);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) throw fileFailure(errno, path, FileUse::Reading);
  if (!S_ISREG(status.st_mode)) {
    throw Failure(
        error_number::PathFileAccessError,
        "path/file access error: " + path + " is " + kindOf(status.st_mode) + ", not a plain file");
  }
  return fd;
}

// Appends the file's bytes until it ends or more than `count` have come, in whole pieces (some
// files of the system take no other reads); answers whether it ended.
bool readUpTo(int fd, const std::string& path, std::size_t count, std::string& bytes) {
  std::array<char, 65536> buffer{};
  while (bytes.size() <= count) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      throw fileFailure(errno, path, FileUse::Reading);
    }
    if (got == 0) return true;
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
  }
  return false;
}

}  // namespace

std::string readPlainFile(const std::string& path, std::size_t largest, std::string_view holder) {
  const FileDescriptor fd = openPlainFile(path);
  std::string bytes;
  if (!readUpTo(fd.get(), path, largest, bytes)) {
    throw Failure(error_number::OutOfMemory, "out of memory: " + path + " is larger than " +
                                                 std::to_string(largest / Megabyte) +
                                                 " MB, far more than " + std::string(holder) +
                                                 " holds");
  }
  return bytes;
}

std::string readPlainFileStart(const std::string& path, std::size_t count) {
  const FileDescriptor fd = openPlainFile(path);
  std::string bytes;
  readUpTo(fd.get(), path, count, bytes);
  if (bytes.size() > count) bytes.resize(count);
  return bytes;
}

}  // namespace tibo
