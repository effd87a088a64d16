#pragma once

#include <array>
#include <cstdint>

#include "pc/backend.h"

namespace tibo::platform {

using ArgbPalette = std::array<uint32_t, 16>;

// The standard palette as opaque ARGB8888, colour 0 showing as palette colour `background`.
ArgbPalette argbPalette(int background);

// One pass over the picture: each colour index becomes its ARGB value. `pitch` is the length of
// an output row in bytes, as a locked texture gives it.
void convertPicture(const pc::Picture& picture, void* out, int pitch);

}  // namespace tibo::platform
