#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "level/level.h"

namespace tibo {

// The level file's contents without the file: `readLevel` takes the items from `bytes` into
// `level` exactly as readLevelFile does (same failures, same partial overwrite); `formatLevel`
// gives the bytes writeLevelFile puts on disk. formatLevel refuses, with a Failure, a level that
// would not read back as it is: a count above MaxObjectsPerKind (9), a `nextLevel` or text in use
// of more than 32,767 characters (15) or that no spelling reads back (5), a gravity that is not a
// finite number (5).
//
// Strings are written between double quotes. The format has no escape, but the reader keeps a
// double quote inside an item that does not begin with one, so a string holding a double quote is
// written bare, which reads back exactly when the string is not empty, does not begin with a blank
// or a double quote and holds no comma and no line feed. Every string readLevel gives meets this.
// Gravity is written by formatGravity, whose spelling always reads back.
void readLevel(std::string_view bytes, Level& level);
std::string formatLevel(const Level& level);

// The object of `level` whose string formatLevel cannot write ("Text 3", "The next level name"),
// or nothing when the strings can all be written.
std::optional<std::string> unsavableObject(const Level& level);

}  // namespace tibo
