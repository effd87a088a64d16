#include "game/program_run.h"

#include <iostream>

#include "files/output_file.h"
#include "game/play_trace.h"
#include "game/program_info.h"
#include "game/screens.h"
#include "pc/backend.h"

namespace tibo::game {

namespace {

constexpr std::string_view Trace = "trace";

}  // namespace

int runTibo2WithFolders(pc::Machine& machine, const platform::ProgramOptions& options,
                        const LevelFolders& levelFolders,
                        const std::filesystem::path& progressFile) {
  Game game(machine);
  game.levelFolders = levelFolders;
  game.progressFile = progressFile;
  if (!progressFile.empty() && options.has(std::string(ContinueFlag))) {
    game.continueAt = readProgressToContinue(progressFile, levelFolders, std::cerr);
    // A run that goes on from there never remembers a level below it (one typed at Load).
    if (game.continueAt) game.furthestLevelEntered = game.continueAt->levelNumber;
  }
  if (options.tracePath.empty()) return runTibo2(game, options.commandTail);

  files::OutputFile trace(options.tracePath);
  game.onPlayFrame = [&trace](const Game& g) {
    files::writingRunOutput(Trace,
                            [&] { trace.write(traceLine(g.playFrameStart, g.state) + '\n'); });
  };
  const auto finish = [&trace] { files::writingRunOutput(Trace, [&] { trace.finish(); }); };
  int status = 0;
  try {
    status = runTibo2(game, options.commandTail);
  } catch (const pc::ProgramEnd&) {
    finish();
    throw;
  }
  finish();
  return status;
}

int runTibo2Program(pc::Machine& machine, const platform::ProgramOptions& options) {
  return runTibo2WithFolders(machine, options, {});
}

}  // namespace tibo::game
