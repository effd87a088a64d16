#pragma once

#include <string>
#include <vector>

#include "game/game.h"
#include "level/level.h"
#include "solver/solver.h"

namespace tibo::solver::test {

// A level from the lines of its file.
Level levelOf(const std::vector<std::string>& lines);

// Plays `keys` through the game's own play step from the start point, and no key after them, for
// at most `frames` frames: the frames until the goal, or -1 when Tibo is lost or time runs out.
long framesToGoal(const Level& level, const std::vector<SolveKey>& keys, long frames);

// Tibo's position on the start point and after each frame of keys, by the game's own play step.
std::vector<TiboPosition> positionsPlayed(const Level& level, const std::vector<SolveKey>& keys);

}  // namespace tibo::solver::test
