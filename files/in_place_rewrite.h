#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_place.h"

namespace tibo::files {

// Far above any file the programs rewrite: the largest level, 101 strings of the longest, is 3.3
// MB.
inline constexpr std::size_t LargestRewrittenFile = std::size_t{64} << 20;

// Rewrites the file at `place` in place, for a file that cannot be replaced by a rename (it has
// other hard links, or its directory may not be written). The file is locked for the whole
// rewrite, so a second rewrite of it waits for the first. The old contents are first copied into
// `backupFolder` (made when missing) under a name of their own, before-save-DATE-TIME-XXXXXX-NAME,
// created exclusively and never replaced; the copy is removed once the new contents are flushed,
// and a failing write puts the old contents back. Only when that fails too, or the program is
// killed on the way, does the copy stay; `keptCopy` then names it. errno of a failure, 0 on
// success; throws Failure when the backup folder cannot be made.
int rewriteInPlace(const Place& place, std::string_view bytes,
                   const std::filesystem::path& backupFolder, std::string& keptCopy);

// Whether `name` is that of a copy rewriteInPlace keeps.
bool isBeforeSaveCopy(std::string_view name);

}  // namespace tibo::files
