#include <cctype>
#include <string>

#include "game/governor.h"
#include "game/hidden_modes.h"
#include "game/play_step.h"
#include "game/screens.h"
#include "routines/mouse.h"

namespace tibo::game {

namespace {

// The frame up to the key read: random background, clear, level clock, frame counter, governor,
// busy-wait, mouse, and the one key of the frame.
void beginFrame(Game& game) {
  pc::Machine& machine = game.machine;
  GameState& state = game.state;
  randomBackground(game);
  machine.clear();
  runLevelClock(state, machine);
  countFrame(state, machine);
  adjustGovernor(state);
  spendDelay(state, machine);
  routines::MouseStatus(machine, state.mouseState);
  state.frameKey = machine.inkey();
}

bool isFinalLevel(const std::string& nextLevel) {
  // Just "x" or "X" alone matches; a name such as "x.lev" is an ordinary next level. The cast
  // keeps tolower defined for negative chars.
  return nextLevel.size() == 1 && std::tolower(static_cast<unsigned char>(nextLevel[0])) == 'x';
}

}  // namespace

Screen playLevel(Game& game) {
  for (;;) {
    game.playFrameStart = game.machine.frameCount();
    beginFrame(game);
    const PlayOutcome outcome = playStep(game, Drawing::On);
    // Called before the switch, so frames that leave play are reported too.
    if (game.onPlayFrame) game.onPlayFrame(game);
    switch (outcome) {
      case PlayOutcome::GameOver:
        return Screen::to(gameOver);
      case PlayOutcome::GoalReached:
        return Screen::to(isFinalLevel(game.level.header.nextLevel) ? winGame : completeLevel);
      case PlayOutcome::Escape:
        return Screen::to(titleMenu);
      case PlayOutcome::Continue:
      // A fall does not leave the loop; play carries on in the same level.
      case PlayOutcome::Fell:
        break;
    }
    game.machine.present();
  }
}

}  // namespace tibo::game
