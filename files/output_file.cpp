#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "files/file_failure.h"

namespace tibo::files {
namespace {

constexpr std::size_t GatheredBytes = 65536;
constexpr mode_t NewFileMode = 0666;  // less the umask, as any program's new file

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  requireUsableFileName(path_);
  fd_ = FileDescriptor(
      ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, NewFileMode));
  if (!fd_.isOpen()) throw fileFailure(errno, path_, FileUse::Writing);
  struct stat status {};
  if (::fstat(fd_.get(), &status) == 0 && S_ISREG(status.st_mode)) {
    plain_ = true;
    device_ = status.st_dev;
    inode_ = status.st_ino;
  }
  gathered_.reserve(GatheredBytes);
}

OutputFile::~OutputFile() {
  if (!fd_.isOpen()) return;
  try {
    flush();
  } catch (...) {
    return;  // removed and closed by fail(); the run already ends with a failure of its own
  }
  fd_.close();
}

void OutputFile::write(std::string_view bytes) {
  if (!fd_.isOpen()) throw std::logic_error("write to a closed output file " + path_);
  if (gathered_.size() + bytes.size() > GatheredBytes) flush();
  if (bytes.size() >= GatheredBytes) {
    writeNow(bytes);
  } else {
    gathered_.append(bytes);
  }
}

void OutputFile::flush() {
  if (gathered_.empty()) return;
  writeNow(gathered_);
  gathered_.clear();
}

void OutputFile::finish() {
  flush();
  // EINVAL: the file system cannot sync; the bytes are with the system all the same.
  if (plain_ && ::fsync(fd_.get()) != 0 && errno != EINVAL) fail(errno);
  if (const int error = fd_.close(); error != 0) fail(error);
}

void OutputFile::writeNow(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_.get(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (written == 0) fail(ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The file's name is removed only while it still names the file written here; a file reached
// through a symbolic link is emptied instead, as the link is the user's.
void OutputFile::fail(int error) {
  gathered_.clear();
  if (plain_) {
    struct stat named {};
    const bool sameFile =
        ::lstat(path_.c_str(), &named) == 0 && named.st_dev == device_ && named.st_ino == inode_;
    if (sameFile) {
      ::unlink(path_.c_str());
    } else if (fd_.isOpen()) {
      [[maybe_unused]] const int emptied = ::ftruncate(fd_.get(), 0);  // the failure is told below
    }
  }
  fd_.close();
  throw fileFailure(error, path_, FileUse::Writing);
}

void writeWholeFile(const std::string& path, std::string_view bytes) {
  OutputFile file(path);
  file.write(bytes);
  file.finish();
}

}  // namespace tibo::files

namespace tibo::files {

void finishStandardOutput() {
  // A text longer than the stream's buffer is written out before this flush; when that write
  // failed, its error number is the one it left.
  const bool failedBefore = !std::cout;
  const int errorBefore = errno;
  errno = 0;
  std::cout.flush();
  if (std::cout) return;
  int error = failedBefore ? errorBefore : errno;
  if (error == 0) error = EIO;
  std::cout.clear();
  throw fileFailure(error, "standard output", FileUse::Writing);
}

}  // namespace tibo::files
