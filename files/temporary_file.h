#pragma once

// The pieces every safe write is made of: a fresh file created exclusively and locked, written
// whole, flushed to the disk, and removed unless it was renamed into place.
//
// Temporary files are named .tibo-PID-XXXXXX after the process that writes them, which holds a
// lock on the file while it lives; its pid and the lock together tell a leftover of a killed write.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "files/file_descriptor.h"

namespace tibo::files {

// Removes the leftover temporary files of writes that were killed: a plain file of ours with the
// name of one, whose process is gone and whose lock nobody holds. Another live process's file, or
// anything else, stays. Nothing here fails.
void removeLeftovers(int directory);

// Creates a fresh temporary file in `directory`, never through a link, locked, and names it in
// `name`; the kernel applies the umask to `mode`. errno of a failure, 0 on success.
int createTemporaryFile(int directory, mode_t mode, std::string& name, FileDescriptor& fd);

// Removes the temporary file unless it has been renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(int directory, std::string name) : directory_(directory), name_(std::move(name)) {}
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void release() { name_.clear(); }

 private:
  int directory_;
  std::string name_;
};

// errno of the first failing write, 0 when every byte is written at `offset` on; `done` counts the
// bytes written.
int writeAll(int fd, std::string_view bytes, off_t offset, std::size_t* done = nullptr);

// fsync, where the file system can (EINVAL: it cannot; the data still reaches the file). errno of
// a failure, 0 on success.
int flushToDisk(int fd);

// Makes a rename or a new name in `directory` last; a failure is not reported, the data is safe.
void syncDirectory(int directory);

}  // namespace tibo::files
