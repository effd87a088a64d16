#include "editor/display_rules.h"

#include "routines/draw.h"

namespace tibo::editor {

std::string numberText(long value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

int drawnColour(int colour) {
  return colour < 0 || colour > 15 ? 15 : colour;
}

void drawToolLabel(pc::Machine& machine, std::string_view label, int line) {
  constexpr int LineHeight = 10;
  const int top = 15 + LineHeight * line;
  routines::DrawText(machine, label, 9, top - 1, 7);
  routines::DrawText(machine, label, 10, top, 15);
}

}  // namespace tibo::editor
