#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/level.h"

namespace tibo::tibolevel {

// The one key (or none) of a frame of play that the solver chooses from.
enum class SolveKey : uint8_t { None, Left, Right, Up, Down };

struct SolveOptions {
  // A key only when the previous minGap - 1 frames had none; 1 allows a key every frame. Three
  // is about what a person can type, and what the campaign is made for.
  int minGap = 3;
  long maxFrames = 3000;
  // jumpUsed as the level begins: 0 from a command-line start, whatever the last level left
  // when levels follow one another.
  int16_t jumpUsed = 0;
};

struct SolveResult {
  bool solved = false;
  std::vector<SolveKey> keys;  // one per frame of play, the goal frame last
  long statesStored = 0;       // distinct movement states kept
  long framesSimulated = 0;    // play steps run
  double seconds = 0;
};

// Searches the game's own play step for the shortest input that takes Tibo from the start point
// into the goal without losing a life. Throws Failure for options it cannot search with.
SolveResult solveLevel(const Level& level, const SolveOptions& options);

// "none", "left", "right", "up", "down".
const char* solveKeyName(SolveKey key);
// The key string the keyboard buffer holds for it ("" for none).
const std::string& solveKeyString(SolveKey key);

}  // namespace tibo::tibolevel
