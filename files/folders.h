#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace tibo::files {

// Creates `folder` and any missing parents, new ones readable by the user alone (0700). Throws
// Failure (75) when it cannot be made, naming the part that could not.
void ensureFolder(const std::filesystem::path& folder);
// The same for a folder the user shares as any other (pictures): new ones 0777 less the umask.
void ensureSharedFolder(const std::filesystem::path& folder);

// The entries of `folder` whose names end in `extension` (".lev"), by name: plain files, and links
// even when they lead nowhere or round in a loop, so that a caller can say why one cannot be read.
// Throws std::filesystem::filesystem_error when the folder cannot be listed.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder,
                                           std::string_view extension);

}  // namespace tibo::files
