#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/failure.h"
#include "files/file_failure.h"
#include "files/file_place.h"
#include "files/in_place_rewrite.h"
#include "files/temporary_file.h"

namespace tibo::files {
namespace {

constexpr mode_t NewFileMode = 0666;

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

// A temporary file beside `place`, written, flushed and renamed over it. errno of a failure, 0 on
// success; a failure leaves nothing behind.
int replaceAtomically(const Place& place, std::string_view bytes, const struct stat* existing) {
  const int directory = place.directory.get();
  removeLeftovers(directory);
  std::string name;
  FileDescriptor fd;
  if (const int error = createTemporaryFile(directory, NewFileMode, name, fd)) return error;
  TemporaryFile temporary(directory, name);
  int error = existing != nullptr ? keepOwnerAndMode(fd.get(), *existing) : 0;
  if (error == 0) error = writeAll(fd.get(), bytes, 0);
  if (error == 0) error = flushToDisk(fd.get());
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

bool cannotCreateIn(int error) {
  return error == EACCES || error == EPERM;
}

}  // namespace

void replaceFileBytes(const std::string& path, std::string_view bytes,
                      const std::filesystem::path& backupFolder) {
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
  int error = linked ? 0 : replaceAtomically(place, bytes, exists ? &existing : nullptr);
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

}  // namespace tibo::files
