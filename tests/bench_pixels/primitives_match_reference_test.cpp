#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "pc/canvas.h"
#include "pc/colour.h"
#include "pc/font.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "routines/draw.h"
#include "tests/bench_pixels/reference_canvas.h"

namespace tibo::bench {
namespace {

using reference::ReferenceCanvas;

// A repeatable source of test values.
class Dice {
 public:
  explicit Dice(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  int between(int low, int high) {
    // A linear congruential step. The low bits of such a state repeat with short periods, so the
    // result comes from the upper 31 bits. low must not exceed high, or the divisor could be zero.
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return low + static_cast<int>((state_ >> 33) % static_cast<uint64_t>(high - low + 1));
  }
  // Mostly around the page, sometimes far outside it, where clipping and wide arithmetic matter.
  int coordinate(int size) {
    switch (between(0, 9)) {
      case 0:
        return between(-40000, 40000);
      case 1:
        // Straddles an edge: a size of 320 gives -3 to 2 or 317 to 322, on both sides of the first
        // and last pixel.
        return between(-3, 2) + (between(0, 1) == 0 ? 0 : size);
      default:
        return between(-60, size + 60);
    }
  }
  uint16_t mask() {
    switch (between(0, 4)) {
      case 0:
        return 0xFFFF;
      case 1:
        return static_cast<uint16_t>(between(0, 255) << 7);  // a glyph row
      case 2:
        return static_cast<uint16_t>(1u << between(0, 15));
      default:
        return static_cast<uint16_t>(between(0, 0xFFFF));
    }
  }

 private:
  uint64_t state_;
};

// Draws the same random primitive on both pages.
void drawRandomPrimitive(Dice& dice, pc::Canvas& page, ReferenceCanvas& expected) {
  const int w = page.width();
  const int h = page.height();
  const auto colour = static_cast<uint8_t>(dice.between(0, 15));
  const int x1 = dice.coordinate(w);
  const int y1 = dice.coordinate(h);
  int x2 = dice.coordinate(w);
  int y2 = dice.coordinate(h);
  if (dice.between(0, 3) == 0) x2 = x1 + dice.between(-20, 20);
  if (dice.between(0, 3) == 0) y2 = y1 + dice.between(-2, 2);
  switch (dice.between(0, 9)) {
    case 0:
      page.pixel(x1, y1, colour);
      expected.pixel(x1, y1, colour);
      break;
    case 1:
    case 2: {
      const uint16_t mask = dice.mask();
      page.line(x1, y1, x2, y2, colour, mask);
      expected.line(x1, y1, x2, y2, colour, mask);
      break;
    }
    case 3: {
      const uint16_t mask = dice.mask();
      page.lineTo(x2, y2, colour, mask);
      expected.lineTo(x2, y2, colour, mask);
      break;
    }
    case 4:
      page.box(x1, y1, x2, y2, colour);
      expected.box(x1, y1, x2, y2, colour);
      break;
    case 5:
      page.filledBox(x1, y1, x2, y2, colour);
      expected.filledBox(x1, y1, x2, y2, colour);
      break;
    case 6:
    case 7: {
      const int64_t xRadius = dice.between(0, 9) == 0 ? dice.between(0, 3000) : dice.between(0, 40);
      const int64_t yRadius = dice.between(0, 9) == 0 ? dice.between(0, 3000) : dice.between(0, 20);
      page.ellipse(x1, y1, xRadius, yRadius, colour);
      expected.ellipse(x1, y1, xRadius, yRadius, colour);
      break;
    }
    case 8:
      page.fill(x1, y1, colour);
      expected.fill(x1, y1, colour);
      break;
    case 9: {
      uint16_t masks[12];
      const int rows = dice.between(0, 12);
      for (int j = 0; j < rows; ++j) masks[j] = dice.mask();
      page.horizontalLines(x1, x2, y1, std::span<const uint16_t>(masks, rows), colour);
      for (int j = 0; j < rows; ++j) expected.line(x1, y1 + j, x2, y1 + j, colour, masks[j]);
      break;
    }
  }
}

bool samePixels(const pc::Canvas& page, const ReferenceCanvas& expected) {
  return std::memcmp(page.data(), expected.data(),
                     static_cast<size_t>(page.width()) * page.height()) == 0;
}

// Random primitives on both page sizes, compared after every call: clipping, masks, corners in
// any order, degenerate and huge ellipses, fills of whatever the earlier calls left.
TEST(PrimitivesMatchReference, RandomDrawingLeavesTheSamePixels) {
  struct PageSize {
    int width;
    int height;
  };
  for (PageSize size :
       {PageSize{pc::GameWidth, pc::GameHeight}, PageSize{pc::PromptWidth, pc::PromptHeight}}) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      Dice dice(seed);
      pc::Canvas page(size.width, size.height);
      ReferenceCanvas expected(size.width, size.height);
      for (int call = 0; call < 300; ++call) {
        drawRandomPrimitive(dice, page, expected);
        ASSERT_TRUE(samePixels(page, expected))
            << size.width << " wide, seed " << seed << ", call " << call;
      }
    }
  }
}

// DrawText as eight masked lines per character, each from x + o + 1 to x + o + 9, drawn with the
// reference lines; a later lineTo shows that the last point is the one the last row left.
TEST(PrimitivesMatchReference, TextIsEightMaskedLinesPerCharacter) {
  platform::HeadlessBackend backend;
  pc::Machine machine(backend);
  machine.setGameScreen();
  ReferenceCanvas expected(pc::GameWidth, pc::GameHeight);
  Dice dice(7);
  for (int call = 0; call < 400; ++call) {
    std::string text(static_cast<size_t>(dice.between(0, 24)), ' ');
    for (char& c : text) c = static_cast<char>(dice.between(0, 255));
    const int x = dice.coordinate(pc::GameWidth);
    const int y = dice.coordinate(pc::GameHeight);
    const int colour = dice.between(-1, 20);
    routines::DrawText(machine, text, x, y, colour);
    const uint8_t drawn = pc::drawColour(colour);
    for (size_t i = 0; i < text.size(); ++i) {
      const int left = x + 8 * static_cast<int>(i) + 1;
      const uint8_t* rows = pc::glyphRows(static_cast<unsigned char>(text[i]));
      for (int j = 0; j < 8; ++j) {
        expected.line(left, y + j + 1, left + 8, y + j + 1, drawn,
                      static_cast<uint16_t>(rows[j] << 7));
      }
    }
    const int toX = dice.coordinate(pc::GameWidth);
    const int toY = dice.coordinate(pc::GameHeight);
    machine.lineTo(toX, toY, 3);
    expected.lineTo(toX, toY, 3, 0xFFFF);
    ASSERT_EQ(std::memcmp(machine.drawingPage(), expected.data(),
                          static_cast<size_t>(pc::GameWidth) * pc::GameHeight),
              0)
        << "text " << call << " at " << x << ", " << y;
  }
}

}  // namespace
}  // namespace tibo::bench
