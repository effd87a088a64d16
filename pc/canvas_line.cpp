#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "pc/canvas.h"

namespace tibo::pc {

namespace {

bool maskBit(uint16_t mask, int64_t pixelIndex) {
  return (mask >> (15 - pixelIndex % 16)) & 1;
}

// round(step * minor / major), halves up; wide enough for lines across the whole int range.
int64_t minorOffset(int64_t step, int64_t minor, int64_t major) {
  using Wide = __int128;
  return static_cast<int64_t>((2 * Wide{step} * minor + major) / (2 * Wide{major}));
}

// The eight bits of a byte spread over the eight bytes of a word, 00 or FF each: bit 7 goes to the
// byte at the lowest address, so the word masks eight pixels of a row from left to right.
constexpr std::array<uint64_t, 256> PixelMasks = [] {
  std::array<uint64_t, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned pixel = 0; pixel < 8; ++pixel) {
      if (!((bits >> (7 - pixel)) & 1)) continue;
      const unsigned byte = std::endian::native == std::endian::little ? pixel : 7 - pixel;
      masks[bits] |= uint64_t{0xFF} << (8 * byte);
    }
  }
  return masks;
}();

// Sets the pixels of row[0..7] whose bits are 1 in `bits` (bit 7 the first pixel), in one store.
void storeMasked(uint8_t* row, unsigned bits, uint64_t colours) {
  const uint64_t chosen = PixelMasks[bits];
  uint64_t pixels;
  std::memcpy(&pixels, row, sizeof pixels);
  pixels = (pixels & ~chosen) | (colours & chosen);
  std::memcpy(row, &pixels, sizeof pixels);
}

}  // namespace

// Eight pixels at a time: the mask turned so that bit 15 belongs to the block's first pixel gives
// the block's eight bits in its high byte.
void Canvas::maskedHorizontal(int64_t x1, int64_t x2, int64_t y, uint8_t colour, uint16_t mask) {
  if (mask == 0xFFFF) {
    span(x1, x2, y, colour);
    return;
  }
  if (y < 0 || y >= height_) return;
  const int64_t first = std::max<int64_t>(x1, 0);
  const int64_t last = std::min<int64_t>(x2, width_ - 1);
  uint8_t* row = &pixels_[static_cast<size_t>(y) * width_];
  const uint64_t colours = 0x0101010101010101ull * colour;
  const auto blockBits = [&](int64_t x) {
    return static_cast<unsigned>(std::rotl(mask, static_cast<int>((x - x1) % 16)) >> 8);
  };
  int64_t x = first;
  for (; x + 7 <= last; x += 8) storeMasked(row + x, blockBits(x), colours);
  if (x > last) return;
  const int64_t count = last - x + 1;  // 1 to 7 pixels are left
  const unsigned bits = blockBits(x) & (0xFFu << (8 - count)) & 0xFFu;
  if (x + 8 <= width_) {
    storeMasked(row + x, bits, colours);
    return;
  }
  // Too near the row's end for a whole word.
  for (int64_t i = 0; i < count; ++i) {
    if ((bits >> (7 - i)) & 1) row[x + i] = colour;
  }
}

// Short lines well inside the row (a glyph's are 9 pixels) take one or two masked stores each.
void Canvas::horizontalLines(int x1, int x2, int y, std::span<const uint16_t> masks,
                             uint8_t colour) {
  if (masks.empty()) return;
  lastX_ = x2;
  lastY_ = static_cast<int>(y + masks.size() - 1);
  const int left = std::min(x1, x2);
  const int right = std::max(x1, x2);
  const int64_t length = int64_t{right} - left + 1;
  if (left < 0 || int64_t{left} + 16 > width_ || length > 16) {
    for (size_t j = 0; j < masks.size(); ++j) {
      if (masks[j] != 0) maskedHorizontal(left, right, y + int64_t(j), colour, masks[j]);
    }
    return;
  }
  const uint64_t colours = 0x0101010101010101ull * colour;
  const auto inLine = static_cast<uint16_t>(0xFFFFu << (16 - length));
  for (size_t j = 0; j < masks.size(); ++j) {
    const int64_t rowY = y + int64_t(j);
    const unsigned bits = masks[j] & inLine;
    if (bits == 0 || rowY < 0 || rowY >= height_) continue;
    uint8_t* row = &pixels_[static_cast<size_t>(rowY) * width_ + left];
    if (bits >> 8) storeMasked(row, bits >> 8, colours);
    if (bits & 0xFF) storeMasked(row + 8, bits & 0xFF, colours);
  }
}

void Canvas::lineTo(int x2, int y2, uint8_t colour, uint16_t mask) {
  line(lastX_, lastY_, x2, y2, colour, mask);
}

// Pixel i of the line lies at major-axis offset i and minor-axis offset round(i * minor / major),
// halves away from the start. The closed form lets the loop start and stop at the page's edges
// while the mask position still counts every pixel, clipped or not.
void Canvas::line(int x1, int y1, int x2, int y2, uint8_t colour, uint16_t mask) {
  lastX_ = x2;
  lastY_ = y2;
  if (mask == 0) return;
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int64_t dx = int64_t{x2} - x1;
  const int64_t dy = int64_t{y2} - y1;
  const int64_t ady = std::llabs(dy);
  const int64_t sy = dy < 0 ? -1 : 1;
  if (dy == 0) {
    maskedHorizontal(x1, x2, y1, colour, mask);
    return;
  }
  if (dx >= ady) {
    const int64_t first = std::max<int64_t>(0, -int64_t{x1});
    const int64_t last = std::min<int64_t>(dx, width_ - 1 - int64_t{x1});
    for (int64_t i = first; i <= last; ++i) {
      const int64_t y = y1 + sy * minorOffset(i, ady, dx);
      if (y >= 0 && y < height_ && maskBit(mask, i)) {
        pixels_[static_cast<size_t>(y) * width_ + x1 + i] = colour;
      }
    }
    return;
  }
  // Steep: the major axis is y, walked in the line's own direction.
  int64_t first = 0;
  int64_t last = ady;
  if (sy > 0) {
    first = std::max<int64_t>(first, -int64_t{y1});
    last = std::min<int64_t>(last, height_ - 1 - int64_t{y1});
  } else {
    first = std::max<int64_t>(first, int64_t{y1} - (height_ - 1));
    last = std::min<int64_t>(last, y1);
  }
  for (int64_t i = first; i <= last; ++i) {
    const int64_t x = x1 + minorOffset(i, dx, ady);
    if (x >= 0 && x < width_ && maskBit(mask, i)) {
      pixels_[static_cast<size_t>(y1 + sy * i) * width_ + x] = colour;
    }
  }
}

}  // namespace tibo::pc
