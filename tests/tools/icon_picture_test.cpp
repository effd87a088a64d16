// The icons: square, transparent outside the rounded backdrop, Tibo in the game's own colours.
#include "tools/tibo_icon/icon_picture.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "pc/palette.h"

namespace tibo::tibo_icon {
namespace {

// Appends a full alpha byte to a 0xRRGGBB palette entry, the layout drawIcon returns: 0x123456
// becomes 0x123456FF.
uint32_t opaque(uint32_t rgb) {
  return rgb << 8 | 0xFF;
}

TEST(Icon, EverySizeIsTransparentOutsideTheBackdropAndOpaqueInside) {
  for (IconKind kind : {IconKind::Game, IconKind::Editor}) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      const std::vector<uint32_t> icon = drawIcon(kind, size);
      ASSERT_EQ(icon.size(), static_cast<size_t>(size) * size);
      const auto at = [&](int x, int y) { return icon[static_cast<size_t>(y) * size + x]; };
      for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
        EXPECT_EQ(at(x, y) & 0xFF, 0u) << size << ": corner " << x << "," << y;
      }
      // Both points lie midway along an edge and about an eighth of the side in from it, past the
      // margin and clear of the rounded corners, so every sample in them is covered.
      EXPECT_EQ(at(size / 2, size / 8) & 0xFF, 0xFFu) << size;
      EXPECT_EQ(at(size / 8, size / 2) & 0xFF, 0xFFu) << size;
    }
  }
}

TEST(Icon, ShowsTibosColoursOnTheLevelsBackground) {
  struct Colours {
    IconKind kind;
    int backdrop, body, outline;
  };
  for (const Colours& c :
       {Colours{IconKind::Game, 1, 14, 15}, Colours{IconKind::Editor, 0, 7, 15}}) {
    std::set<uint32_t> seen;
    for (uint32_t pixel : drawIcon(c.kind, 256)) seen.insert(pixel);
    for (int colour : {c.backdrop, c.body, c.outline}) {
      EXPECT_TRUE(seen.count(opaque(pc::Palette[colour]))) << "colour " << colour;
    }
  }
  EXPECT_NE(drawIcon(IconKind::Game, 48), drawIcon(IconKind::Editor, 48));
}

TEST(Icon, RefusesSizesOutsideTheRange) {
  // 15 is one below the smallest size drawn above.
  for (int size : {0, 15, 1025, -3})
    EXPECT_THROW(drawIcon(IconKind::Game, size), std::invalid_argument);
}

}  // namespace
}  // namespace tibo::tibo_icon
