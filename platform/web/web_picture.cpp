#include "platform/web/web_picture.h"

#include <array>
#include <cstring>

#include "pc/palette.h"

namespace tibo::platform {

void convertPictureToRgba(const pc::Picture& picture, uint8_t* out) {
  std::array<std::array<uint8_t, 4>, 16> rgba{};
  for (int colour = 0; colour < 16; ++colour) {
    const uint32_t rgb = pc::Palette[colour == 0 ? (picture.backgroundColor & 15) : colour];
    rgba[colour] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                    static_cast<uint8_t>(rgb), 255};
  }
  const long count = static_cast<long>(picture.width) * picture.height;
  for (long i = 0; i < count; ++i, out += 4) {
    std::memcpy(out, rgba[picture.pixels[i] & 15].data(), 4);
  }
}

}  // namespace tibo::platform
