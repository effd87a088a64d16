#include "tools/tibolevel/solve_demo.h"

#include "files/failure.h"
#include "game/game.h"
#include "game/screens.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"

namespace tibo::tibolevel {

long firstPlayPicture(const std::string& levelPath) {
  constexpr long GiveUpAfter = 1000;  // start-up shows a picture or two; the error screen loops
  platform::HeadlessBackend backend;
  backend.setFrameLimit(GiveUpAfter);
  pc::Machine machine(backend);
  game::Game game(machine);
  long picture = -1;
  game.onPlayFrame = [&](const game::Game& played) {
    picture = played.playFrameStart;
    throw pc::ProgramEnd{0};
  };
  try {
    game::runTibo2(game, levelPath);
  } catch (const pc::ProgramEnd&) {
  }
  if (picture < 0) {
    throw files::Failure(
        game.state.errorNumber ? game.state.errorNumber : files::error_number::FileNotFound,
        "tibo2 does not start playing " + levelPath);
  }
  return picture;
}

platform::Demo solutionDemo(const std::vector<solver::SolveKey>& keys, long firstPicture,
                            long linger) {
  platform::Demo demo;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != solver::SolveKey::None) {
      demo.addKey(firstPicture + static_cast<long>(i), solver::solveKeyString(keys[i]));
    }
  }
  demo.endFrame = firstPicture + static_cast<long>(keys.size()) + linger;
  return demo;
}

}  // namespace tibo::tibolevel
