#pragma once

#include <string>

#include "game/game.h"
#include "platform/program.h"

namespace tibo::game {

// One line per frame of play, space-separated: the frame number as demos count frames (the
// machine's frame count as the frame began, before any death pictures), levelNumber, tiboX, tiboY,
// speedX, speedY, facing, walkFrame, jumpUsed, lives and goalReached.
std::string traceLine(long frame, const GameState& state);

// tibo2 as its command line asks: with --trace FILE every frame of play is written to FILE
// (created, or emptied when it exists). Throws Failure when the file cannot be created, and
// RunOutputLost when a write fails, which leaves no file. Levels are looked up in `levelFolders`
// after the current directory.
int runTibo2WithFolders(pc::Machine& machine, const platform::ProgramOptions& options,
                        const LevelFolders& levelFolders);
// The same with levels looked up in the current directory only.
int runTibo2Program(pc::Machine& machine, const platform::ProgramOptions& options);

}  // namespace tibo::game
