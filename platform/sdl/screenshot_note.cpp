#include "platform/sdl/screenshot_note.h"

#include <algorithm>

#include "pc/font.h"

namespace tibo::platform {

namespace {

constexpr uint8_t BoxColor = 8;  // dark grey, never the background that colour 0 shows
constexpr uint8_t TextColor = 15;
constexpr int Margin = 3;
constexpr int Glyph = 8;

}  // namespace

void drawScreenshotNote(std::vector<uint8_t>& pixels, int width, int height,
                        std::string_view text) {
  const int boxWidth = std::min(width, static_cast<int>(text.size()) * Glyph + 2 * Margin);
  const int boxHeight = std::min(height, Glyph + 2 * Margin);
  const int top = height - boxHeight;
  for (int y = top; y < height; ++y) {
    std::fill_n(pixels.begin() + static_cast<long>(y) * width, boxWidth, BoxColor);
  }
  for (std::size_t at = 0; at < text.size(); ++at) {
    const uint8_t* rows = pc::glyphRows(static_cast<unsigned char>(text[at]));
    const int left = Margin + static_cast<int>(at) * Glyph;
    for (int row = 0; row < Glyph; ++row) {
      const int y = top + Margin + row;
      if (y >= height) break;
      for (int column = 0; column < Glyph; ++column) {
        const int x = left + column;
        if (x < boxWidth && (rows[row] & (0x80 >> column)) != 0) {
          pixels[static_cast<std::size_t>(y) * width + x] = TextColor;
        }
      }
    }
  }
}

}  // namespace tibo::platform
