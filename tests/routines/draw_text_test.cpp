#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "pc/font.h"
#include "routines/draw.h"
#include "tests/support/machine_rig.h"

namespace tibo::routines {
namespace {

using test_support::PixelSet;
using test_support::pixelsOf;
using test_support::Rig;

// Where a glyph's bits land: bit 8 - k of row j at (x + 1 + k, y + 1 + j), k = 1..8.
PixelSet glyphPixels(unsigned char code, int x, int y) {
  PixelSet pixels;
  const uint8_t* rows = pc::glyphRows(code);
  for (int j = 0; j < 8; ++j) {
    for (int k = 1; k <= 8; ++k) {
      if ((rows[j] >> (8 - k)) & 1) pixels.emplace(x + 1 + k, y + 1 + j);
    }
  }
  return pixels;
}

TEST(DrawText, EveryCodeLandsTwoColumnsRightAndOneRowDown) {
  for (int code = 0; code < 256; ++code) {
    Rig rig;
    const char character = static_cast<char>(code);
    DrawText(rig.machine, std::string_view(&character, 1), 100, 50, 14);
    EXPECT_EQ(pixelsOf(rig.machine, 14), glyphPixels(static_cast<unsigned char>(code), 100, 50))
        << code;
  }
}

TEST(DrawText, FullRowNeverDrawsTheFirstColumn) {
  // The underscore's bottom row is FFh: columns x + 2 .. x + 9 only.
  ASSERT_EQ(pc::glyphRows('_')[7], 0xFF);
  Rig rig;
  DrawText(rig.machine, "__", 10, 20, 15);
  PixelSet expected;
  for (int x = 12; x <= 27; ++x) expected.emplace(x, 28);
  EXPECT_EQ(pixelsOf(rig.machine, 15), expected);
}

TEST(DrawText, EmptyOverlaidAndClippedTexts) {
  Rig rig;
  DrawText(rig.machine, "", 10, 10, 15);
  EXPECT_TRUE(pixelsOf(rig.machine, 15).empty());

  DrawText(rig.machine, "O", 10, 10, 4);
  DrawText(rig.machine, "X", 10, 10, 2);
  const PixelSet o = glyphPixels('O', 10, 10);
  const PixelSet x = glyphPixels('X', 10, 10);
  EXPECT_EQ(pixelsOf(rig.machine, 2), x);
  for (auto pixel : o)
    EXPECT_EQ(rig.machine.point(pixel.first, pixel.second), x.count(pixel) ? 2 : 4);

  // Partly off the page: the rest is drawn where it lies, nothing wraps.
  Rig clipped;
  DrawText(clipped.machine, "HI", -8, -3, 15);
  PixelSet visible;
  for (auto [px, py] : glyphPixels('I', 0, -3)) {
    if (px >= 0 && py >= 0) visible.emplace(px, py);
  }
  for (auto [px, py] : glyphPixels('H', -8, -3)) {
    if (px >= 0 && py >= 0) visible.emplace(px, py);
  }
  EXPECT_EQ(pixelsOf(clipped.machine, 15), visible);
}

// Only the glyphs on the page are drawn, whatever the text's length and wherever it starts; the
// last glyph still leaves the line cursor where it ends, as drawing every glyph would.
TEST(DrawText, LongTextsAndFarPositionsDrawOnlyWhatReachesThePage) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += static_cast<char>('A' + i % 26);
  const struct {
    const char* what;
    int x;
    std::size_t firstShown;  // the first glyph on the page, drawn from `x + 8 * firstShown`
    std::size_t shownCount;
  } cases[] = {
      {"from far left", -8000, 999, 81},
      {"from the page's left", 0, 0, 80},
      {"from near the right", 630, 0, 2},
      {"from far right", 5000, 0, 0},
      {"at the largest position", std::numeric_limits<int>::max() - 4, 0, 0},
      {"at the smallest position", std::numeric_limits<int>::min() + 4, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Where the last glyph's rows end, when that can be reckoned in an int.
    const long long lastEnd = c.x + 8LL * (text.size() - 1) + 9;
    const bool nearby = lastEnd < std::numeric_limits<int>::max() / 2;
    Rig drawn;
    DrawText(drawn.machine, text, c.x, 50, 14);
    if (nearby) drawn.machine.lineTo(320, 199, 14);
    Rig expected;
    if (c.shownCount > 0) {
      DrawText(expected.machine, std::string_view(text).substr(c.firstShown, c.shownCount),
               static_cast<int>(c.x + 8 * static_cast<long long>(c.firstShown)), 50, 14);
    }
    if (nearby) expected.machine.line(static_cast<int>(lastEnd), 58, 320, 199, 14);
    EXPECT_EQ(pixelsOf(drawn.machine, 14), pixelsOf(expected.machine, 14));
  }
}

TEST(Font, PrintableGlyphsAreDistinctAndHighCodesShowABox) {
  std::set<std::vector<uint8_t>> seen;
  for (int code = 33; code <= 126; ++code) {
    const uint8_t* rows = pc::glyphRows(static_cast<unsigned char>(code));
    std::vector<uint8_t> glyph(rows, rows + 8);
    EXPECT_NE(glyph, std::vector<uint8_t>(8, 0)) << code;
    EXPECT_TRUE(seen.insert(glyph).second) << "glyph " << code << " repeats another";
  }
  EXPECT_EQ(std::vector<uint8_t>(pc::glyphRows(' '), pc::glyphRows(' ') + 8),
            std::vector<uint8_t>(8, 0));
  const uint8_t* box = pc::glyphRows(128);
  EXPECT_NE(std::vector<uint8_t>(box, box + 8), std::vector<uint8_t>(8, 0));
  for (int code = 129; code < 256; ++code)
    EXPECT_EQ(pc::glyphRows(static_cast<unsigned char>(code)), box);
}

}  // namespace
}  // namespace tibo::routines
