#pragma once

#include <string>

#include "files/failure.h"

namespace tibo::files {

enum class FileUse { Reading, Writing };

// The Failure for a system error `errnoValue` met while opening `path`. For reading, a missing
// file is 53 when its directory exists and 76 when it does not; for writing, the file itself is
// always created, so a missing entry is a missing directory (76). It keeps `errnoValue`.
Failure fileFailure(int errnoValue, const std::string& path, FileUse use);

// Throws Failure 64 for a name no file can have: empty, or holding a NUL byte.
void requireUsableFileName(const std::string& path);

}  // namespace tibo::files
