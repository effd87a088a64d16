#include "game/hud.h"

#include <string_view>

#include "game/number_text.h"
#include "routines/draw.h"

namespace tibo::game {

namespace {

constexpr int White = 15;

// A mode badge just below the panel, overlapping its bottom row.
void drawBadge(pc::Machine& machine, int x1, int x2, std::string_view label, int labelX) {
  machine.filledBox(x1, 15, x2, 26, 8);
  machine.box(x1, 15, x2, 26, White);
  routines::DrawText(machine, label, labelX, 17, White);
}

}  // namespace

void drawHud(pc::Machine& machine, const GameState& state) {
  machine.filledBox(0, 0, 639, 15, 8);
  machine.box(1, 1, 638, 14, 7);
  machine.box(2, 2, 637, 13, White);
  machine.box(3, 3, 636, 12, 7);
  if (state.noClipping == 1) drawBadge(machine, 10, 105, "No clipping", 11);
  if (state.godMode == 1) drawBadge(machine, 110, 195, "God Mode", 121);
  routines::DrawText(machine, "-Tibo II by Ardel-    Level" + numberText(state.levelNumber), 5, 3,
                     White);
  routines::DrawText(machine, "Lives: " + numberText(state.lives), 270, 3, White);
  routines::DrawText(machine, "FPS: " + numberText(state.fps), 350, 3, White);
  routines::DrawText(machine, state.rateSign, 430, 3, White);
  routines::DrawText(machine, "Level time: " + numberText(state.levelTime), 500, 3, White);
}

}  // namespace tibo::game
