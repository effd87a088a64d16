#pragma once

#include <string>

#include "level/level.h"

namespace tibo::hostile {

// Every field of the level, the entries above the counts included, one "name=value" per line, so
// that two levels compare whole with a readable difference.
std::string dumpLevel(const Level& level);

// The same of the header and of the entries in use only (1..count of each table), for levels read
// over whatever an earlier level left above the counts.
std::string dumpLevelInUse(const Level& level);

}  // namespace tibo::hostile
