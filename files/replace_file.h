#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tibo::files {

// Replaces the file at `path` with `bytes`. Where it can, atomically: a temporary file in the
// same directory is written, flushed to disk and renamed over the old one, so a failure at any
// point leaves the old file whole. Where a rename cannot do it (the file has other hard links, or
// the caller may write the file but not its directory) the file is rewritten in place under a
// lock, with a copy of the old contents in `backupFolder` until the new ones are flushed
// (rewriteInPlace); only when putting the old contents back fails too does the copy stay, named in
// the failure's message.
//
// Each save removes the leftover temporary files (.tibo-PID-XXXXXX) of killed saves in its
// directory whose process is gone and whose lock is free; a live process's file, an older name or
// a user's file stays. The names are short and of fixed length, so any name the target may have
// leaves room for them.
//
// An existing file the caller may not write fails with 75 before anything is written, as does
// anything but a plain file in the target's place (a directory, a pipe, a socket, a device),
// which stays as it is. An existing file keeps its owner, group and permission bits as far as the
// caller may set them; a new one gets 0666 less the umask. Symbolic links are followed, each read
// relative to the directory holding it, so the file a link names is replaced, or created when the
// link dangles. ENOSPC fails with 61, an oversized write (EFBIG) with 75.
void replaceFileBytes(const std::string& path, std::string_view bytes,
                      const std::filesystem::path& backupFolder);

}  // namespace tibo::files
