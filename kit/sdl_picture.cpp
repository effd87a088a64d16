/*
 * Expands a picture of one-byte palette indices into opaque 32-bit ARGB rows, through a table
 * built anew for each picture.
 */
#include "kit/sdl_picture.h"

#include "kit/headless_backend.h"

namespace tibo::kit {

ArgbPalette argbPalette(int background) {
  ArgbPalette argb;
  for (int colour = 0; colour < 16; ++colour) argb[colour] = 0xFF000000u | Palette[colour];
  // Index 0 takes the background's colour; with background 1 its pixels come out as 0000AA.
  argb[0] = 0xFF000000u | Palette[background & 15];
  return argb;
}

void convertPicture(const Picture& picture, void* out, int pitch) {
  const ArgbPalette argb = argbPalette(picture.backgroundColor);
  const uint8_t* from = picture.pixels;
  auto* row = static_cast<uint8_t*>(out);
  // `pitch` counts bytes and may exceed 4 * width, whereas the source rows follow each other
  // without gaps.
  for (int y = 0; y < picture.height; ++y, row += pitch) {
    auto* to = reinterpret_cast<uint32_t*>(row);
    for (int x = 0; x < picture.width; ++x) to[x] = argb[*from++ & 15];
  }
}

}  // namespace tibo::kit
