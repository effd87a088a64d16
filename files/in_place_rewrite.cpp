#include "files/in_place_rewrite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <random>

#include "files/failure.h"
#include "files/plain_file.h"
#include "files/private_folder.h"
#include "files/temporary_file.h"

namespace tibo::files {
namespace {

constexpr std::string_view BackupPrefix = "before-save-";
constexpr int BackupNameAttempts = 100;
constexpr std::string_view NameCharacters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// before-save-20270102-114630-XXXXXX-NAME, short enough for any folder: the file's own name may
// take all a name can hold.
std::string backupName(const std::string& name, std::mt19937& random) {
  constexpr std::size_t KeptCharacters = 200;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32] = "00000000-000000";
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::uniform_int_distribution<std::size_t> pick(0, NameCharacters.size() - 1);
  std::string unique;
  for (int i = 0; i < 6; ++i) unique += NameCharacters[pick(random)];
  return std::string(BackupPrefix) + stamp + "-" + unique + "-" + name.substr(0, KeptCharacters);
}

// The old contents in a new file of the backup folder, flushed and locked while the rewrite
// lasts; errno of a failure, 0 on success.
int keepBackup(PrivateFolder& folder, const std::string& fileName, std::string_view old,
               std::string& name, FileDescriptor& lock) {
  std::random_device entropy;
  std::mt19937 random(entropy());
  for (int attempt = 0; attempt <= BackupNameAttempts; ++attempt) {
    name = backupName(fileName, random);
    try {
      if (std::optional<FileDescriptor> made = folder.createLocked(name, old)) {
        lock = std::move(*made);
        return 0;
      }
    } catch (const Failure& failure) {
      return failure.systemError() != 0 ? failure.systemError() : EIO;
    }
  }
  return EEXIST;
}

void lockForTheRewrite(int fd) {
  // A file system without locks (ENOLCK, EOPNOTSUPP) is rewritten all the same.
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

}  // namespace

bool isBeforeSaveCopy(std::string_view name) {
  return name.starts_with(BackupPrefix);
}

int rewriteInPlace(const Place& place, std::string_view bytes,
                   const std::filesystem::path& backupFolder, std::string& keptCopy) {
  const FileDescriptor fd(
      ::openat(place.directory.get(), place.name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) return errno;
  lockForTheRewrite(fd.get());
  std::string old;
  if (const int error = readRest(fd.get(), old, LargestRewrittenFile)) return error;

  if (backupFolder.empty()) return EACCES;
  // The copy is the only good one should the rewrite not finish: it goes where nobody else may
  // reach it, and where the editor's next start looks for it.
  std::optional<PrivateFolder> folder;
  try {
    folder.emplace(PrivateFolder::open(backupFolder));
  } catch (const Failure& failure) {
    throw Failure(failure.number(),
                  std::string(failure.what()) +
                      "; it is the folder for the copy of the old contents kept "
                      "while a file is rewritten in place",
                  failure.systemError());
  }
  std::string backup;
  FileDescriptor backupLock;
  if (const int error = keepBackup(*folder, place.name, old, backup, backupLock)) return error;
  const auto removeBackup = [&] { folder->remove(backup); };

  // Written over the old bytes before the file is cut to size, so that a full disk or a file-size
  // limit meets the write while the old blocks are still the file's; putting back only the old
  // bytes that were overwritten then needs no new room.
  std::size_t overwritten = 0;
  int error = writeAll(fd.get(), bytes, 0, &overwritten);
  if (error == 0 && ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) error = errno;
  // Cut to size, the file may have lost old bytes beyond the new ones too.
  if (error == 0) overwritten = old.size();
  if (error == 0) error = flushToDisk(fd.get());
  if (error == 0) {
    removeBackup();
    return 0;
  }
  const std::string_view lost = std::string_view(old).substr(0, overwritten);
  const bool restored = writeAll(fd.get(), lost, 0) == 0 &&
                        ::ftruncate(fd.get(), static_cast<off_t>(old.size())) == 0 &&
                        flushToDisk(fd.get()) == 0;
  if (restored) {
    removeBackup();
  } else {
    keptCopy = (backupFolder / backup).string();
  }
  return error;
}

}  // namespace tibo::files
