#pragma once

#include <filesystem>

#include "game/game.h"
#include "platform/program.h"

namespace tibo::game {

// tibo2 as its command line asks: with --trace FILE every frame of play is written to FILE
// (created, or emptied when it exists). Throws Failure when the file cannot be created, and
// RunOutputLost when a write fails, which leaves no file. Levels are looked up in `levelFolders`
// after the current directory. Each level entry remembers the chain's progress in `progressFile`
// (none when empty), and with --continue the title's Play enters the level remembered there.
int runTibo2WithFolders(pc::Machine& machine, const platform::ProgramOptions& options,
                        const LevelFolders& levelFolders,
                        const std::filesystem::path& progressFile = {});
// The same with levels looked up in the current directory only.
int runTibo2Program(pc::Machine& machine, const platform::ProgramOptions& options);

}  // namespace tibo::game
