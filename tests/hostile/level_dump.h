#pragma once

#include <string>

#include "level/level.h"

namespace tibo::hostile {

// Every field of the level, the entries above the counts included, one "name=value" per line, so
// that two levels compare whole with a readable difference.
std::string dumpLevel(const Level& level);

}  // namespace tibo::hostile
