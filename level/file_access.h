#pragma once

#include <string>
#include <string_view>

namespace tibo {

// The whole contents of the file at `path`, opened as named (no case matching). Failures carry the
// error numbers of the level file: 53 no such file, 76 a missing directory, 75 a directory, no
// permission or anything but a plain file (a pipe, a device), 64 an empty or too long name.
std::string readFileBytes(const std::string& path);

// Replaces the file at `path` with `bytes` atomically: a temporary file in the same directory is
// written, flushed to disk and renamed over the old one, so a failure at any point leaves the old
// file whole and no temporary file behind. The temporary name is short and of fixed length, so any
// name the target may have leaves room for it. An existing file the caller may not write fails
// with 75 before anything is written, as do a directory the caller may not write and anything but
// a plain file in the target's place (a directory, a pipe, a socket, a device), which stays as it
// is. An existing file keeps its owner, group and permission bits as far as the caller may set
// them; a new one gets 0644 less the umask. A symbolic link is followed, so the file it names is
// replaced. ENOSPC fails with 61.
void replaceFileBytes(const std::string& path, std::string_view bytes);

}  // namespace tibo
