#include "kit/draw.h"
#include "kit/font.h"
#include "kit/machine.h"

namespace tibo::kit {

// Each glyph row is one masked line whose first pixel takes the always-clear mask bit 15, so a
// glyph covers columns x + o + 2 .. x + o + 9.
void DrawText(Machine& machine, std::string_view text, int x, int y, int colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int left = x + 8 * static_cast<int>(i) + 1;
    const uint8_t* rows = glyphRows(static_cast<unsigned char>(text[i]));
    for (int j = 0; j < 8; ++j) {
      const auto mask = static_cast<uint16_t>(rows[j] << 7);
      machine.line(left, y + j + 1, left + 8, y + j + 1, colour, mask);
    }
  }
}

}  // namespace tibo::kit
