#include "editor/display_rules.h"

#include "routines/draw.h"

namespace tibo::editor {

std::string numberText(long value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

int drawnColour(int colour) {
  return colour < 0 || colour > 15 ? 15 : colour;
}

void drawToolLabel(pc::Machine& machine, std::string_view label) {
  routines::DrawText(machine, label, 9, 14, 7);
  routines::DrawText(machine, label, 10, 15, 15);
}

}  // namespace tibo::editor
