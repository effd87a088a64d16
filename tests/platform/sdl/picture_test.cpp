#include <gtest/gtest.h>

#include <vector>

#include "pc/palette.h"
#include "platform/sdl/argb_picture.h"

namespace tibo::platform {
namespace {

TEST(PictureConversion, EveryColourIndexBecomesItsOpaquePaletteColour) {
  // An odd width, and rows padded as a texture may pad them.
  const int width = 17, height = 3, pitchPixels = 20;
  std::vector<uint8_t> pixels(width * height);
  for (std::size_t at = 0; at < pixels.size(); ++at) pixels[at] = static_cast<uint8_t>(at % 16);
  for (int background : {0, 1, 15}) {
    std::vector<uint32_t> out(pitchPixels * height, 0x12345678u);
    convertPicture({width, height, pixels.data(), background}, out.data(), pitchPixels * 4);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < pitchPixels; ++x) {
        uint32_t got = out[y * pitchPixels + x];
        if (x >= width) {
          EXPECT_EQ(got, 0x12345678u) << "padding was written at " << x << "," << y;
          continue;
        }
        int colour = pixels[y * width + x];
        uint32_t expected = 0xFF000000u | pc::Palette[colour == 0 ? background : colour];
        EXPECT_EQ(got, expected) << x << "," << y << " background " << background;
      }
    }
  }
}

TEST(PictureConversion, PaletteIsTheStandardSixteenColours) {
  ArgbPalette argb = argbPalette(0);
  EXPECT_EQ(argb[0], 0xFF000000u);
  EXPECT_EQ(argb[1], 0xFF0000AAu);
  EXPECT_EQ(argb[6], 0xFFAA5500u);
  EXPECT_EQ(argb[15], 0xFFFFFFFFu);
  EXPECT_EQ(argbPalette(9)[0], 0xFF5555FFu);
}

}  // namespace
}  // namespace tibo::platform
