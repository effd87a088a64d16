#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tibo::files {

// Something, of any kind, has this name; a symbolic link counts, even a dangling one.
bool entryExists(const std::string& path);

// A folder is at `path`, or a link leads to one.
bool isFolder(const std::string& path);

// A plain file (or a link to one) that nobody may write by its mode bits: one a user made
// read-only, which even the superuser leaves as it is.
bool isReadOnlyFile(const std::string& path);

// Something has this name and this process may not write it (the system's own answer, as for an
// open: the superuser may write a read-only file).
bool existsButNotWritable(const std::string& path);

// A plain file is at `path` itself, not a link to one.
bool isPlainFileNotLink(const std::string& path);

// The size of the plain file at `path` (or the one a link leads to); nothing for anything else.
std::optional<std::uintmax_t> plainFileSize(const std::string& path);

}  // namespace tibo::files
