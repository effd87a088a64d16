#include <algorithm>
#include <cmath>

#include "pc/machine.h"
#include "routines/draw.h"

namespace tibo::routines {

namespace {

void filledBoxWithOutline(pc::Machine& machine, int x1, int y1, int x2, int y2, int fillColour,
                          int outlineColour) {
  machine.filledBox(x1, y1, x2, y2, fillColour);
  machine.box(x1, y1, x2, y2, outlineColour);
}

// Single-precision corners go to the nearest pixel, halves to the even neighbour.
int nearestPixel(float value) {
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace

void DrawPlatform(pc::Machine& machine, int x1, int y1, int x2, int y2) {
  filledBoxWithOutline(machine, x1, y1, x2, y2, 6, 4);
}

void DrawWall(pc::Machine& machine, int x1, int y1, int x2, int y2) {
  filledBoxWithOutline(machine, x1, y1, x2, y2, 8, 7);
}

void DrawWarp(pc::Machine& machine, int x, int y) {
  machine.circle(x, y, 10, 9);
  machine.fill(x, y, 9);
  machine.circle(x, y, 10, 1);
  machine.circle(x, y, 8, 5);
  machine.circle(x, y, 6, 1);
  machine.circle(x, y, 4, 5);
}

void DrawGoal(pc::Machine& machine, float x, float y) {
  const int left = nearestPixel(x);
  const int top = nearestPixel(y);
  const int poleBottom = nearestPixel(y + 30);
  filledBoxWithOutline(machine, left, top, nearestPixel(x + 2), poleBottom, 7, 15);
  filledBoxWithOutline(machine, nearestPixel(x + 100), top, nearestPixel(x + 98), poleBottom, 7,
                       15);
  filledBoxWithOutline(machine, left, top, nearestPixel(x + 100), nearestPixel(y + 10), 6, 4);
  DrawText(machine, "Goal", static_cast<int>(std::floor(x + 35)),
           static_cast<int>(std::floor(y + 1)), 15);
}

void DelayLoop(pc::Machine& machine, float count) {
  if (!(count >= 1)) return;
  // The loop body only places the text cursor; its cost is the backend's quantum per pass.
  machine.locate(1, 1);
  // An infinite or absurd count would not fit the pass counter; no caller asks for more than 32767.
  constexpr float MostPasses = 1e9f;
  machine.delayPasses(static_cast<long>(std::floor(std::min(count, MostPasses))));
}

}  // namespace tibo::routines
