#pragma once

#include <string>
#include <vector>

#include "level/level.h"

namespace tibo::editor {

// What can be seen wrong in a level without playing it.

// A rectangle in level pixels, corners in any order.
struct LevelBox {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;

  bool operator==(const LevelBox&) const = default;
};

// Platforms and walls whose corners run right-to-left or bottom-to-top: Tibo lands on a
// rectangle only between its first x and its second, on its first y, so he passes through them.
struct PassThroughObjects {
  int platforms = 0;
  int walls = 0;
  std::vector<LevelBox> boxes;  // platforms first, then walls, in table order
};
PassThroughObjects passThroughObjects(const Level& level);

// Whether a point lies within the level's frame, (0, 0) to (width, height), edges included.
bool insideLevel(const LevelHeader& header, int x, int y);

// What lies outside the level's frame, named for the tool bar: "start", "goal", "platform 3",
// "warp 2" (an entry or a destination outside), in that order: start, goal, walls, platforms,
// warps, texts. A rectangle is outside when either corner is.
std::vector<std::string> objectsOutsideLevel(const Level& level);

// Whether no jump can reach the goal: every place Tibo can stand or be put (the start, the tops
// of the platforms and walls he lands on, the warps' destinations) lies lower than the goal's
// box by more than one jump rises at the level's gravity.
bool goalOutOfReach(const Level& level);

// The findings above that explain a level without a solution, one short sentence each; none when
// nothing is seen.
std::vector<std::string> reasonsForNoSolution(const Level& level);

}  // namespace tibo::editor
