#pragma once

#include <string>
#include <string_view>

#include "level/level.h"

namespace tibo {

// The level file's contents without the file: `readLevel` takes the items from `bytes` into
// `level` exactly as readLevelFile does (same failures, same partial overwrite); `formatLevel`
// gives the bytes writeLevelFile puts on disk. formatLevel refuses, with a Failure, a level that
// would not read back as it is: a count above MaxObjectsPerKind (9), a double quote in `nextLevel`
// or in a text in use (5), a gravity that is not a finite number (5).
void readLevel(std::string_view bytes, Level& level);
std::string formatLevel(const Level& level);

}  // namespace tibo
