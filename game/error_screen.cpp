#include <string>

#include "files/failure.h"
#include "game/screen_text.h"
#include "game/screens.h"
#include "routines/button.h"
#include "routines/mouse.h"

namespace tibo::game {

namespace {

std::string errorMessage(int16_t errorNumber) {
  if (errorNumber == files::error_number::FileNotFound) return "File could not be found.";
  return "Unknown error: " + numberText(errorNumber);
}

void drawMessageBox(pc::Machine& machine) {
  machine.box(150, 50, 489, 155, 8);
  machine.box(151, 51, 488, 154, 7);
  machine.box(152, 52, 487, 153, 15);
  machine.box(153, 53, 486, 152, 7);
}

}  // namespace

Screen errorScreen(Game& game) {
  pc::Machine& machine = game.machine;
  GameState& state = game.state;
  machine.clear();
  // After a failure right behind the Load question the prompt screen is still up.
  machine.setGameScreen();
  for (;;) {
    machine.clear();
    routines::MouseStatus(machine, state.mouseState);
    drawMessageBox(machine);
    drawCentredText(machine, "An error has occured...", 56);
    drawCentredText(machine, errorMessage(state.errorNumber), 65);
    if (routines::Button(machine, state.mouseState, "Quit", 330, 372, 135, 145) != 0) {
      machine.clear();
      machine.present();
      return Screen::end(0);
    }
    if (routines::Button(machine, state.mouseState, "Reset", 260, 310, 135, 145) != 0) {
      return Screen::to(startGame);
    }
    routines::DrawPointer(machine, state.mouseState.x, state.mouseState.y);
    machine.present();
  }
}

}  // namespace tibo::game
