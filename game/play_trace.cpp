#include "game/play_trace.h"

#include <fstream>

#include "game/screens.h"
#include "pc/failure.h"

namespace tibo::game {

std::string traceLine(long frame, const GameState& s) {
  std::string line = std::to_string(frame);
  for (long value :
       {long{s.levelNumber}, long{s.tiboX}, long{s.tiboY}, long{s.speedX}, long{s.speedY},
        long{s.facing}, long{s.walkFrame}, long{s.jumpUsed}, long{s.lives}, long{s.goalReached}}) {
    line += ' ';
    line += std::to_string(value);
  }
  return line;
}

int runTibo2WithFolders(kit::Machine& machine, const kit::ProgramOptions& options,
                        const LevelFolders& levelFolders) {
  Game game(machine);
  game.levelFolders = levelFolders;
  std::ofstream trace;
  if (!options.tracePath.empty()) {
    trace.open(options.tracePath, std::ios::binary | std::ios::trunc);
    if (!trace) {
      throw Failure(error_number::PathFileAccessError,
                    "cannot write the trace " + options.tracePath);
    }
    game.onPlayFrame = [&trace](const Game& g) {
      trace << traceLine(g.playFrameStart, g.state) << '\n';
    };
  }
  return runTibo2(game, options.commandTail);
}

int runTibo2Program(kit::Machine& machine, const kit::ProgramOptions& options) {
  return runTibo2WithFolders(machine, options, {});
}

}  // namespace tibo::game
