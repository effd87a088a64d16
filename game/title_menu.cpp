#include <string>

#include "game/screen_text.h"
#include "game/screens.h"
#include "game/title_bounce.h"
#include "routines/button.h"
#include "routines/draw.h"
#include "routines/mouse.h"

namespace tibo::game {

namespace {

constexpr int MenuButtonLeft = 290;
constexpr int MenuButtonRight = 350;

void drawTitle(pc::Machine& machine) {
  drawLayeredText(machine, "Tibo II",
                  {{288, 15, 8}, {289, 16, 8}, {290, 17, 7}, {291, 18, 7}, {292, 19, 15}});
  drawLayeredText(machine, "Beta version (.8)", {{254, 28, 8}, {255, 29, 7}, {256, 30, 15}});
}

bool menuButton(Game& game, const char* label, int y1, int y2) {
  return routines::Button(game.machine, game.state.mouseState, label, MenuButtonLeft,
                          MenuButtonRight, y1, y2) != 0;
}

}  // namespace

Screen titleMenu(Game& game) {
  pc::Machine& machine = game.machine;
  GameState& state = game.state;
  for (;;) {
    machine.clear();
    machine.inkey();  // the title menu has no keys: each frame throws one away
    routines::MouseStatus(machine, state.mouseState);
    // The buttons are tested one pixel to the left of where the pointer is drawn.
    state.mouseState.x -= 1;
    stepAndDrawTitleBounce(machine, state.titleBounce, state.facing);
    drawTitle(machine);

    if (menuButton(game, "Play", 45, 54)) {
      state.startedByPlay = 1;
      if (game.continueAt) {
        // --continue: the first Play goes on where the last runs got to.
        state.levelFileName = game.continueAt->levelFile;
        state.levelNumber = game.continueAt->levelNumber;
        game.continueAt.reset();
      }
      return Screen::to(enterLevel);
    }
    if (menuButton(game, "Load", 60, 69)) {
      game.continueAt.reset();  // the level typed is played as always
      machine.setPromptScreen();
      machine.clear();
      state.startedByPlay = 0;
      state.levelFileName = machine.inputText("Enter filename:");
      state.lives = 5;
      return Screen::to(enterLevel);
    }
    if (menuButton(game, "Delay", 75, 84)) {
      machine.setPromptScreen();
      state.targetFps =
          machine.inputIntegerWithDefault("Enter target framerate(default 25): ", DefaultTargetFps);
      machine.setGameScreen();
    }
    if (menuButton(game, "Quit", 90, 99)) return Screen::end(0);
    if (menuButton(game, "Read me", 110, 119)) return Screen::to(readMeScreen);

    state.mouseState.x += 1;
    routines::DrawPointer(machine, state.mouseState.x, state.mouseState.y);
    machine.present();
  }
}

}  // namespace tibo::game
