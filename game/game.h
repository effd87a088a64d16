#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/chain_progress.h"
#include "game/game_state.h"
#include "level/level.h"
#include "level/level_search.h"
#include "pc/machine.h"

namespace tibo::game {

struct Game;

// A screen runs its loop and answers the screen that comes next; one trampoline runs them, so
// nothing returns to where it came from. A screen without `run` ends the program with `exitStatus`.
struct Screen {
  Screen (*run)(Game&) = nullptr;
  int exitStatus = 0;

  static Screen to(Screen (*next)(Game&)) { return Screen{next, 0}; }
  static Screen end(int status = 0) { return Screen{nullptr, status}; }
};

// Everything tibo2 holds for the whole run: the machine it runs on, its record and its level.
struct Game {
  explicit Game(pc::Machine& m) : machine(m) {}
  pc::Machine& machine;
  GameState state;
  Level level;
  // Where level entry looks for a level file after the current directory (none in tests).
  LevelFolders levelFolders;
  // Called at the end of every frame of play, after the frame's state changes (for traces).
  std::function<void(const Game&)> onPlayFrame;
  // The machine's frame count as the frame of play under way began (at its first poll); a lost
  // life's death pictures come after it.
  long playFrameStart = 0;
  // Where each level entry remembers the furthest level of the chain this run has entered (none
  // when empty, as in tests), and the furthest number so far.
  std::filesystem::path progressFile;
  int furthestLevelEntered = -1;
  // --continue: the level that the title's first Play enters; a Load or a level named on the
  // command line drops it.
  std::optional<ChainProgress> continueAt;
};

}  // namespace tibo::game
