#pragma once

#include <cstdint>

#include "pc/backend.h"

namespace tibo::platform {

// Each colour index of the picture as 4 bytes R, G, B, 255, as a canvas's image data holds them;
// colour 0 as palette colour `backgroundColor`. `out` holds width * height * 4 bytes.
void convertPictureToRgba(const pc::Picture& picture, uint8_t* out);

}  // namespace tibo::platform
