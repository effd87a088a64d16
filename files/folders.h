#pragma once

#include <filesystem>

namespace tibo::files {

// Creates `folder` and any missing parents, new ones readable by the user alone (0700). Throws
// Failure (75) when it cannot be made, naming the part that could not.
void ensureFolder(const std::filesystem::path& folder);
// The same for a folder the user shares as any other (pictures): new ones 0777 less the umask.
void ensureSharedFolder(const std::filesystem::path& folder);

}  // namespace tibo::files
