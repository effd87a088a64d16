#pragma once

#include <cstdint>

namespace tibo::pc {

// The standard 16-colour palette of the PC's display as 0xRRGGBB.
extern const uint32_t Palette[16];

}  // namespace tibo::pc
