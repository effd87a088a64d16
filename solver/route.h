#pragma once

// Routes played back through the game's own play step: the positions along a route, and how much
// a person's timing may be off without losing it.
//
// A person's key goes into the PC's type-ahead buffer and the game reads one key a frame, so a key
// typed J frames early is read J frames early, one typed before play began is read on its first
// frame, and one that meets another key's frame waits for the next (the earlier-typed first).

#include <cstdint>
#include <vector>

#include "level/level.h"
#include "solver/frame_bound.h"
#include "solver/solver.h"

namespace tibo::solver {

// Most slack told apart: a route that survives every move of up to this many frames has this
// slack.
inline constexpr int MaxSlack = 12;

struct RouteFigures {
  long frames = 0;
  long keyCount = 0;
  int smallestGap = 0;  // the fewest frames from one key to the next; 0 with fewer than two keys
  int slack = 0;        // the most frames any one key may move, early or late, up to MaxSlack
};

// Tibo's positions along keys from the start point (see SolveResult::positions).
std::vector<TiboPosition> positionsAlong(const Level& level, const std::vector<SolveKey>& keys,
                                         int16_t jumpUsed);
std::vector<TiboPosition> positionsFrom(const Level& level, MoveState at,
                                        const std::vector<SolveKey>& keys);

// True when the route reaches the goal with each one of its keys moved by every shift from 1 to
// jitter frames, early and late. A moved route may take longer than the original, up to twice its
// frames and the shift.
bool survivesJitter(const Level& level, const std::vector<SolveKey>& keys, int jitter,
                    int16_t jumpUsed);

// The same for a piece of a route from `start`: it arrives in the goal, or, when `rest` is given
// (the rest the piece ends at), standing still anywhere once its keys are played.
bool survivesJitterFrom(const Level& level, const MoveState& start, const MoveState* rest,
                        const std::vector<SolveKey>& keys, int jitter);

RouteFigures routeFigures(const Level& level, const std::vector<SolveKey>& keys, int16_t jumpUsed);

// The keys as the game reads them when key `moved` of the route is typed `shift` frames off
// (negative: early); the route's own keys when shift is 0.
std::vector<SolveKey> shiftedKey(const std::vector<SolveKey>& keys, size_t moved, int shift);

}  // namespace tibo::solver
