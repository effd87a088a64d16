#include "game/level_flow.h"

#include <cmath>
#include <string>

#include "game/hidden_modes.h"
#include "game/int16_math.h"
#include "game/progress_keeping.h"
#include "game/respawn.h"
#include "game/screen_text.h"
#include "game/screens.h"
#include "game/title_bounce.h"
#include "routines/draw.h"
#include "routines/mouse.h"

namespace tibo::game {

namespace {

// Seconds since the level's clock started; on level 0 that clock never runs, so from level entry.
double secondsSince(const GameState& state, float clock, int32_t levelClock) {
  if (state.levelNumber == 0) return static_cast<double>(clock) - state.levelEntryClock;
  return static_cast<double>(clock) - levelClock;
}

void drawCompletionPanel(pc::Machine& machine) {
  machine.filledBox(150, 80, 489, 125, 8);
  machine.box(151, 81, 488, 124, 7);
  machine.box(152, 82, 487, 123, 15);
  machine.box(153, 83, 486, 122, 7);
}

// Waits for a key or the left button, presenting the unchanged page on every pass.
void waitForKeyOrClick(Game& game) {
  for (;;) {
    const std::string key = game.machine.inkey();
    routines::MouseStatus(game.machine, game.state.mouseState);
    if (!key.empty() || game.state.mouseState.left != 0) return;
    game.machine.present();
  }
}

void drawPilingText(pc::Machine& machine, const std::string& text) {
  const int x = randomBelow(machine, 600);
  const int y = randomBelow(machine, 190);
  const int colour = randomColour(machine);
  routines::DrawText(machine, text, x, y, colour);
}

}  // namespace

void loseLife(Game& game) {
  pc::Machine& machine = game.machine;
  // 129 pictures: the white box grows from the top left corner with the text on its lower edge.
  for (int i = 0; i <= 640; i += 5) {
    const double third = i / 3.0;
    machine.filledBox(0, 0, i, static_cast<int>(std::nearbyint(third)), 15);
    routines::DrawText(machine, "You died!", i - 150, static_cast<int>(std::nearbyint(third - 20)),
                       9);
    machine.present();
  }
  respawnAfterFall(game.state, game.level);
}

Screen gameOver(Game& game) {
  pc::Machine& machine = game.machine;
  for (;;) {
    if (!machine.inkey().empty()) return Screen::end(0);
    const int r = randomBelow(machine, 10);
    if (r == 5) drawPilingText(machine, "You died!");
    if (r == 6) drawPilingText(machine, "Hahahahahaha!");
    machine.present();
  }
}

Screen completeLevel(Game& game) {
  pc::Machine& machine = game.machine;
  GameState& state = game.state;
  rememberNextLevel(game);
  // The wipe takes the keys still typed out of the buffer, so only a later key ends the wait.
  for (int w = 0; w <= 640; w += 32) {
    machine.inkey();
    machine.filledBox(0, 0, w, 640, 15);
    machine.present();
  }
  drawCompletionPanel(machine);
  const long finish =
      static_cast<long>(std::floor(secondsSince(state, machine.timer(), state.levelStartClock)));
  drawCentredText(machine, "You beat level " + numberText(state.levelNumber) + "!", 85);
  drawCentredText(machine, "Finish time: " + numberText(finish) + " seconds", 95);
  drawCentredText(machine, "Hit a key to go to the next level", 110);
  machine.present();
  waitForKeyOrClick(game);

  state.secondStart = machine.timer();
  state.framesThisSecond = 0;
  state.levelNumber += 1;
  state.levelFileName = game.level.header.nextLevel;
  state.goalReached = 0;
  return Screen::to(enterLevel);
}

Screen winGame(Game& game) {
  pc::Machine& machine = game.machine;
  GameState& state = game.state;
  // A run whose clock went past midnight, or a very long one, does not fit: Overflow.
  const int16_t finish =
      roundTo<int16_t>(secondsSince(state, machine.timer(), state.runStartClock));
  for (;;) {
    if (!machine.inkey().empty()) return Screen::end(0);
    machine.clear();
    stepAndDrawTitleBounce(machine, state.titleBounce, state.facing);
    if (state.startedByPlay == 1) {
      drawCentredText(machine, "For Supertibo mode:", 70);
      drawCentredText(machine, "Type GRAVYTRAINZ on level 0", 80);
      drawCentredText(machine, "Press +/- to change gravity, < and > to change speed.", 90);
    }
    drawCentredText(machine, "You beat Tibo 2!! Noice!!", 60);
    drawCentredText(machine, "Finish time:" + numberText(finish) + " seconds", 100);
    machine.present();
  }
}

}  // namespace tibo::game
