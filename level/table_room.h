#pragma once

namespace tibo {

// Throws Failure 9 when `count` entries of `kind` do not fit a table of MaxObjectsPerKind.
void requireTableRoom(int count, const char* kind);

}  // namespace tibo
