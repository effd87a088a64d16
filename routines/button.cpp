#include "routines/button.h"

#include "pc/machine.h"
#include "routines/draw.h"

namespace tibo::routines {

int16_t Button(pc::Machine& machine, const MouseState& mouse, std::string_view label, int x1,
               int x2, int y1, int y2) {
  const bool pressed =
      x1 < mouse.x && mouse.x < x2 && y1 < mouse.y && mouse.y < y2 && mouse.left != 0;
  constexpr int Face = 7;
  constexpr int Light = 15;
  constexpr int Shadow = 8;
  const int topRight = pressed ? Shadow : Light;
  const int bottomLeft = pressed ? Light : Shadow;
  machine.filledBox(x1, y1, x2, y2, Face);
  // The bevel runs round the face one pixel outside it, leaving out the top-left corner.
  machine.line(x1, y1 - 1, x2 + 1, y1 - 1, topRight);
  machine.lineTo(x2 + 1, y2 + 1, topRight);
  machine.lineTo(x1 - 1, y2 + 1, bottomLeft);
  machine.lineTo(x1 - 1, y1, bottomLeft);
  if (pressed) {
    DrawText(machine, label, x1, y1 + 1, Light);
  } else {
    DrawText(machine, label, x1 + 1, y1, Light);
  }
  return pressed ? 1 : 0;
}

}  // namespace tibo::routines
