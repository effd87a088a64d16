#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "pc/font.h"
#include "pc/machine.h"
#include "routines/draw.h"

namespace tibo::routines {
namespace {

void drawGlyph(pc::Machine& machine, unsigned char code, int left, int y, int colour) {
  const uint8_t* rows = pc::glyphRows(code);
  std::array<uint16_t, 8> masks;
  for (int j = 0; j < 8; ++j) masks[j] = static_cast<uint16_t>(rows[j] << 7);
  machine.horizontalLines(left, left + 8, y + 1, masks, colour);
}

}  // namespace

// Each glyph row is one masked line whose first pixel takes the always-clear mask bit 15, so a
// glyph covers columns x + o + 2 .. x + o + 9. The eight rows of a glyph go to the page in one
// call. Only the glyphs that reach the page are drawn, whatever the text's length, and positions
// are reckoned in 64 bits; the last glyph is always drawn (clipped), since it leaves the graphics
// cursor where it ends.
void DrawText(pc::Machine& machine, std::string_view text, int x, int y, int colour) {
  if (text.empty()) return;
  const auto leftOf = [x](std::size_t i) { return int64_t{x} + 8 * static_cast<int64_t>(i) + 1; };
  const int64_t hidden = -int64_t{x} - 9;  // glyph i shows from its left edge + 8 >= 0 on
  std::size_t i = hidden <= 0 ? 0 : static_cast<std::size_t>((hidden + 7) / 8);
  const std::size_t last = text.size() - 1;
  for (; i < last && leftOf(i) < machine.pageWidth(); ++i) {
    drawGlyph(machine, static_cast<unsigned char>(text[i]), static_cast<int>(leftOf(i)), y, colour);
  }
  // Off the page either way, where the clamp changes no pixel.
  constexpr int64_t Far = std::numeric_limits<int>::max() - 16;
  const int lastLeft = static_cast<int>(std::clamp<int64_t>(leftOf(last), -Far, Far));
  drawGlyph(machine, static_cast<unsigned char>(text[last]), lastLeft, y, colour);
}

}  // namespace tibo::routines
