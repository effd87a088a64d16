#pragma once

// A folder of the user's own files that another user could use against them: the programs' state
// folder, where unsaved work is kept. It is held open once checked, and nothing in it is reached
// through a symbolic link: files are created exclusively, replaced by a rename, read without
// following a link, and listed as what they are, not what a link names.
//
// A file written here is locked for as long as its writer holds it, so that another process can
// tell a file in use from one left by a run that ended.

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/failure.h"
#include "files/file_descriptor.h"

namespace tibo::files {

// The folder is not safe to keep the user's files in: a symbolic link, another user's, or one the
// group or others may write. Error number 75.
class FolderRefused : public Failure {
 public:
  using Failure::Failure;
};

struct FolderEntry {
  std::string name;
  std::time_t modified = 0;  // seconds since 1970
};

// A plain file read while its lock was free: its bytes, and the lock, held until this goes.
struct LockedContents {
  std::string bytes;
  FileDescriptor lock;
};

class PrivateFolder {
 public:
  // The folder at `path`, made (with its parents, 0700) when it is missing. Throws FolderRefused,
  // or Failure (75) when it cannot be made or is not a folder.
  static PrivateFolder open(const std::filesystem::path& path);
  // The folder when there is one; nullopt when nothing has its name. Throws as open().
  static std::optional<PrivateFolder> openExisting(const std::filesystem::path& path);

  const std::filesystem::path& path() const { return path_; }
  // The folder's own descriptor, for the files made in it by name.
  int descriptor() const { return fd_.get(); }

  // The plain files in it, links and anything else left out.
  std::vector<FolderEntry> plainFiles() const;
  // Creates `name` with `bytes`, flushed, never replacing anything: nullopt when the name is
  // taken. The name shows only once the file is whole and locked; the answer holds the lock.
  // Throws Failure when it cannot be written.
  std::optional<FileDescriptor> createLocked(const std::string& name, std::string_view bytes);
  // Replaces `name` by a fresh temporary file renamed over it (a link in its place is replaced,
  // never followed). The answer holds the new file's lock. Throws Failure.
  FileDescriptor replaceLocked(const std::string& name, std::string_view bytes);
  // The plain file `name`, never through a link, when nobody holds its lock; nullopt when a live
  // process does. Throws Failure when it cannot be read or holds more than `largest` bytes.
  std::optional<LockedContents> readUnlocked(const std::string& name, std::size_t largest) const;
  // Whether a live process holds the lock of `name`.
  bool isLocked(const std::string& name) const;
  void remove(const std::string& name) const;

 private:
  PrivateFolder(std::filesystem::path path, FileDescriptor fd)
      : path_(std::move(path)), fd_(std::move(fd)) {}

  std::filesystem::path path_;
  FileDescriptor fd_;
};

}  // namespace tibo::files
