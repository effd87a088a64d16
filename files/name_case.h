#pragma once

#include <string>

namespace tibo::files {

// Finds an existing file for a name the game has turned to upper case: the exact name first, then
// a case-insensitive match of each path component. Returns the name unchanged when nothing
// matches. A directory on the way that cannot be listed holds no other case of the name (a folder
// that may be entered but not read), so the name stays as typed there.
std::string resolveFileNameCase(const std::string& path);

}  // namespace tibo::files
