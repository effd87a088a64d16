#pragma once

// The drawing primitives as they stood before they were made faster, kept unchanged as the
// reference the page's pixels are compared with.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace tibo::bench::reference {

class ReferenceCanvas {
 public:
  ReferenceCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  uint8_t* data() { return pixels_.data(); }
  const uint8_t* data() const { return pixels_.data(); }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  void clear(uint8_t colour = 0);
  void pixel(int x, int y, uint8_t colour);
  int point(int x, int y) const;  // -1 off the page
  // The first pixel (from the left end; a vertical line from its first point) takes mask bit 15.
  void line(int x1, int y1, int x2, int y2, uint8_t colour, uint16_t mask);
  void lineTo(int x2, int y2, uint8_t colour, uint16_t mask);
  // Forgets the previous end point: the next lineTo starts at the page's centre.
  void resetLastPoint();
  void box(int x1, int y1, int x2, int y2, uint8_t colour);
  void filledBox(int x1, int y1, int x2, int y2, uint8_t colour);
  void ellipse(int cx, int cy, int64_t xRadius, int64_t yRadius, uint8_t colour);
  void fill(int x, int y, uint8_t colour);

 private:
  void span(int64_t x1, int64_t x2, int64_t y, uint8_t colour);    // x1 <= x2
  void column(int64_t x, int64_t y1, int64_t y2, uint8_t colour);  // y1 <= y2
  void maskedHorizontal(int64_t x1, int64_t x2, int64_t y, uint8_t colour, uint16_t mask);

  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  int lastX_ = 0;
  int lastY_ = 0;
  std::vector<std::pair<int, int>> fillSeeds_;  // kept to spare an allocation per fill
};

inline ReferenceCanvas::ReferenceCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0) {
  resetLastPoint();
}

inline void ReferenceCanvas::clear(uint8_t colour) {
  std::fill(pixels_.begin(), pixels_.end(), colour);
}

inline void ReferenceCanvas::resetLastPoint() {
  lastX_ = width_ / 2;
  lastY_ = height_ / 2;
}

inline void ReferenceCanvas::pixel(int x, int y, uint8_t colour) {
  if (contains(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

inline int ReferenceCanvas::point(int x, int y) const {
  if (!contains(x, y)) return -1;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

inline void ReferenceCanvas::span(int64_t x1, int64_t x2, int64_t y, uint8_t colour) {
  if (y < 0 || y >= height_) return;
  x1 = std::max<int64_t>(x1, 0);
  x2 = std::min<int64_t>(x2, width_ - 1);
  if (x1 > x2) return;
  std::memset(&pixels_[static_cast<size_t>(y) * width_ + x1], colour,
              static_cast<size_t>(x2 - x1 + 1));
}

inline void ReferenceCanvas::column(int64_t x, int64_t y1, int64_t y2, uint8_t colour) {
  if (x < 0 || x >= width_) return;
  y1 = std::max<int64_t>(y1, 0);
  y2 = std::min<int64_t>(y2, height_ - 1);
  for (int64_t y = y1; y <= y2; ++y) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

inline void ReferenceCanvas::box(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  span(x1, x2, y1, colour);
  span(x1, x2, y2, colour);
  column(x1, y1, y2, colour);
  column(x2, y1, y2, colour);
}

inline void ReferenceCanvas::filledBox(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (y1 > y2) std::swap(y1, y2);
  if (x1 > x2) std::swap(x1, x2);
  const int top = std::max(y1, 0);
  const int bottom = std::min(y2, height_ - 1);
  for (int y = top; y <= bottom; ++y) span(x1, x2, y, colour);
}

inline bool maskBit(uint16_t mask, int64_t pixelIndex) {
  return (mask >> (15 - pixelIndex % 16)) & 1;
}

// round(step * minor / major), halves up; wide enough for lines across the whole int range.
inline int64_t minorOffset(int64_t step, int64_t minor, int64_t major) {
  using Wide = __int128;
  return static_cast<int64_t>((2 * Wide{step} * minor + major) / (2 * Wide{major}));
}

inline void ReferenceCanvas::maskedHorizontal(int64_t x1, int64_t x2, int64_t y, uint8_t colour,
                                              uint16_t mask) {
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

inline void ReferenceCanvas::lineTo(int x2, int y2, uint8_t colour, uint16_t mask) {
  line(lastX_, lastY_, x2, y2, colour, mask);
}

// Pixel i of the line lies at major-axis offset i and minor-axis offset round(i * minor / major),
// halves away from the start. The closed form lets the loop start and stop at the page's edges
// while the mask position still counts every pixel, clipped or not.
inline void ReferenceCanvas::line(int x1, int y1, int x2, int y2, uint8_t colour, uint16_t mask) {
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

// Midpoint ellipse: the outline is 8-connected without gaps, so a 4-connected fill started inside
// cannot leave it.
inline void ReferenceCanvas::ellipse(int cx, int cy, int64_t xRadius, int64_t yRadius,
                                     uint8_t colour) {
  if (xRadius < 0 || yRadius < 0) return;
  if (cx + xRadius < 0 || cx - xRadius >= width_ || cy + yRadius < 0 || cy - yRadius >= height_) {
    return;
  }
  const auto plot4 = [&](int64_t x, int64_t y) {
    for (int64_t px : {cx - x, cx + x}) {
      for (int64_t py : {cy - y, cy + y}) {
        if (px >= 0 && py >= 0 && px < width_ && py < height_) {
          pixels_[static_cast<size_t>(py) * width_ + px] = colour;
        }
      }
    }
  };
  if (xRadius == 0 || yRadius == 0) {
    span(cx - xRadius, cx + xRadius, cy, colour);
    column(cx, cy - yRadius, cy + yRadius, colour);
    return;
  }
  const int64_t a2 = xRadius * xRadius;
  const int64_t b2 = yRadius * yRadius;
  int64_t x = 0;
  int64_t y = yRadius;
  // The decision values are kept four times as large to stay in whole numbers.
  int64_t stepX = 0;           // 2 * b2 * x
  int64_t stepY = 2 * a2 * y;  // 2 * a2 * y
  int64_t decision = 4 * b2 - 4 * a2 * yRadius + a2;
  while (stepX < stepY) {
    plot4(x, y);
    ++x;
    stepX += 2 * b2;
    if (decision < 0) {
      decision += 4 * (stepX + b2);
    } else {
      --y;
      stepY -= 2 * a2;
      decision += 4 * (stepX - stepY + b2);
    }
  }
  decision = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    plot4(x, y);
    --y;
    stepY -= 2 * a2;
    if (decision > 0) {
      decision += 4 * (a2 - stepY);
    } else {
      ++x;
      stepX += 2 * b2;
      decision += 4 * (stepX - stepY + a2);
    }
  }
}

// Span fill: each popped seed grows into the widest run of its row, and one seed is pushed for
// every run of fillable pixels just above and below that run.
inline void ReferenceCanvas::fill(int x, int y, uint8_t colour) {
  if (!contains(x, y) || point(x, y) == colour) return;
  fillSeeds_.clear();
  fillSeeds_.emplace_back(x, y);
  while (!fillSeeds_.empty()) {
    const auto [seedX, seedY] = fillSeeds_.back();
    fillSeeds_.pop_back();
    uint8_t* row = &pixels_[static_cast<size_t>(seedY) * width_];
    if (row[seedX] == colour) continue;
    int left = seedX;
    while (left > 0 && row[left - 1] != colour) --left;
    int right = seedX;
    while (right < width_ - 1 && row[right + 1] != colour) ++right;
    for (int i = left; i <= right; ++i) row[i] = colour;
    for (int neighbourY : {seedY - 1, seedY + 1}) {
      if (neighbourY < 0 || neighbourY >= height_) continue;
      const uint8_t* neighbour = &pixels_[static_cast<size_t>(neighbourY) * width_];
      bool inRun = false;
      for (int i = left; i <= right; ++i) {
        const bool fillable = neighbour[i] != colour;
        if (fillable && !inRun) fillSeeds_.emplace_back(i, neighbourY);
        inRun = fillable;
      }
    }
  }
}

}  // namespace tibo::bench::reference
