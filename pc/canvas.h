#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace tibo::pc {

// One page of colour indices with the drawing primitives. Colours are already valid (0..15);
// everything outside the page is clipped.
class Canvas {
 public:
  Canvas(int width, int height);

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
  // line(x1, y + j, x2, y + j, colour, masks[j]) for each j, in one call: a glyph's rows.
  void horizontalLines(int x1, int x2, int y, std::span<const uint16_t> masks, uint8_t colour);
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

}  // namespace tibo::pc
