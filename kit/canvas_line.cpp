#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kit/canvas.h"

namespace tibo::kit {

namespace {

bool maskBit(uint16_t mask, int64_t pixelIndex) {
  return (mask >> (15 - pixelIndex % 16)) & 1;
}

// round(step * minor / major), halves up; wide enough for lines across the whole int range.
int64_t minorOffset(int64_t step, int64_t minor, int64_t major) {
  using Wide = __int128;
  return static_cast<int64_t>((2 * Wide{step} * minor + major) / (2 * Wide{major}));
}

}  // namespace

void Canvas::maskedHorizontal(int64_t x1, int64_t x2, int64_t y, uint8_t colour, uint16_t mask) {
  if (mask == 0xFFFF) {
    span(x1, x2, y, colour);
    return;
  }
  if (y < 0 || y >= height_) return;
  const int64_t first = std::max<int64_t>(x1, 0);
  const int64_t last = std::min<int64_t>(x2, width_ - 1);
  uint8_t* row = &pixels_[static_cast<size_t>(y) * width_];
  for (int64_t x = first; x <= last; ++x) {
    if (maskBit(mask, x - x1)) row[x] = colour;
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

}  // namespace tibo::kit
