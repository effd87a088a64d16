#include "tests/solver/solver_levels.h"

#include <fstream>

#include "game/play_step.h"
#include "level/level_file.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/temporary_directory.h"

namespace tibo::solver::test {

Level levelOf(const std::vector<std::string>& lines) {
  test_support::TemporaryDirectory dir;
  {
    // The inner block closes the stream, so the lines are flushed to the file before readLevelFile
    // opens it.
    std::ofstream out(dir.at("case.lev"), std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
  }
  Level level;
  readLevelFile(dir.at("case.lev"), level);
  return level;
}

std::vector<TiboPosition> positionsPlayed(const Level& level, const std::vector<SolveKey>& keys) {
  platform::HeadlessBackend backend;
  pc::Machine machine(backend);
  game::Game game(machine);
  game.level = level;
  game::placeTiboAtStart(game.state, level.header);
  std::vector<TiboPosition> positions{{game.state.tiboX, game.state.tiboY}};
  for (SolveKey key : keys) {
    game.state.frameKey = solveKeyString(key);
    game::playStep(game, game::Drawing::Off);
    positions.push_back({game.state.tiboX, game.state.tiboY});
  }
  return positions;
}

long framesToGoal(const Level& level, const std::vector<SolveKey>& keys, long frames) {
  platform::HeadlessBackend backend;
  pc::Machine machine(backend);
  game::Game game(machine);
  game.level = level;
  game::placeTiboAtStart(game.state, level.header);
  for (long f = 0; f < frames; ++f) {
    game.state.frameKey =
        solveKeyString(f < static_cast<long>(keys.size()) ? keys[f] : SolveKey::None);
    const game::PlayOutcome outcome = game::playStep(game, game::Drawing::Off);
    if (outcome == game::PlayOutcome::GoalReached) return f + 1;
    if (outcome != game::PlayOutcome::Continue) return -1;
  }
  return -1;
}

}  // namespace tibo::solver::test
