#include <array>

#include "pc/font.h"
#include "pc/machine.h"
#include "routines/draw.h"

namespace tibo::kit {

// Each glyph row is one masked line whose first pixel takes the always-clear mask bit 15, so a
// glyph covers columns x + o + 2 .. x + o + 9. The eight rows of a glyph go to the page in one
// call.
void DrawText(Machine& machine, std::string_view text, int x, int y, int colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int left = x + 8 * static_cast<int>(i) + 1;
    const uint8_t* rows = glyphRows(static_cast<unsigned char>(text[i]));
    std::array<uint16_t, 8> masks;
    for (int j = 0; j < 8; ++j) masks[j] = static_cast<uint16_t>(rows[j] << 7);
    machine.horizontalLines(left, left + 8, y + 1, masks, colour);
  }
}

}  // namespace tibo::kit
