#pragma once

#include <cstdint>

namespace tibo::pc {

// The 8x8 font: 8 bytes per character, top row first, bit 7 the leftmost pixel. Codes 0..127 come
// from the glyph table; codes 128..255 show a small box.
const uint8_t* glyphRows(unsigned char code);

}  // namespace tibo::pc
