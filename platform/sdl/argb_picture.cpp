#include "platform/sdl/argb_picture.h"

#include <bit>
#include <cstring>

#include "pc/palette.h"

namespace tibo::platform {

ArgbPalette argbPalette(int background) {
  ArgbPalette argb;
  for (int colour = 0; colour < 16; ++colour) argb[colour] = 0xFF000000u | pc::Palette[colour];
  argb[0] = 0xFF000000u | pc::Palette[background & 15];
  return argb;
}

void convertPicture(const pc::Picture& picture, void* out, int pitch) {
  const ArgbPalette argb = argbPalette(picture.backgroundColor);
  const uint8_t* from = picture.pixels;
  auto* row = static_cast<uint8_t*>(out);
  for (int y = 0; y < picture.height; ++y, row += pitch) {
    // Two pixels per store: nearly twice as fast as one at a time.
    uint8_t* to = row;
    int x = 0;
    for (; x + 1 < picture.width; x += 2, from += 2, to += 8) {
      uint64_t first = argb[from[0] & 15];
      uint64_t second = argb[from[1] & 15];
      uint64_t pair =
          std::endian::native == std::endian::little ? first | second << 32 : first << 32 | second;
      std::memcpy(to, &pair, sizeof pair);
    }
    if (x < picture.width) {
      uint32_t last = argb[*from++ & 15];
      std::memcpy(to, &last, sizeof last);
    }
  }
}

}  // namespace tibo::platform
