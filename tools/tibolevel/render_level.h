#pragma once

#include <cstdint>
#include <vector>

#include "level/level.h"

namespace tibo::tibolevel {

// A whole level drawn at 1:1 level pixels as the game draws it (border, warps, texts, platforms,
// walls, goal) with Tibo on the start point facing right, and each warp's number beside its entry
// and its destination, where a small ring marks it. Colour indices, row by row; colour 0 is the
// level's background.
struct LevelPicture {
  int left = 0;  // level position of the picture's top-left pixel
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// Covers the level's border and everything drawn outside it. Throws Failure when that is more
// than 16384 pixels either way.
LevelPicture renderLevel(const Level& level);

}  // namespace tibo::tibolevel
