#include "pc/canvas.h"

#include <algorithm>
#include <cstring>

namespace tibo::pc {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0) {
  resetLastPoint();
}

void Canvas::clear(uint8_t colour) {
  std::fill(pixels_.begin(), pixels_.end(), colour);
}

void Canvas::resetLastPoint() {
  lastX_ = width_ / 2;
  lastY_ = height_ / 2;
}

void Canvas::pixel(int x, int y, uint8_t colour) {
  if (contains(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

int Canvas::point(int x, int y) const {
  if (!contains(x, y)) return -1;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Canvas::span(int64_t x1, int64_t x2, int64_t y, uint8_t colour) {
  if (y < 0 || y >= height_) return;
  x1 = std::max<int64_t>(x1, 0);
  x2 = std::min<int64_t>(x2, width_ - 1);
  // Clipping a run that lies wholly beside the page crosses its ends: 700..710 on a width of 640
  // becomes 700..639, whose negative length would reach memset as a huge size.
  if (x1 > x2) return;
  std::memset(&pixels_[static_cast<size_t>(y) * width_ + x1], colour,
              static_cast<size_t>(x2 - x1 + 1));
}

void Canvas::column(int64_t x, int64_t y1, int64_t y2, uint8_t colour) {
  if (x < 0 || x >= width_) return;
  y1 = std::max<int64_t>(y1, 0);
  y2 = std::min<int64_t>(y2, height_ - 1);
  for (int64_t y = y1; y <= y2; ++y) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

void Canvas::box(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  span(x1, x2, y1, colour);
  span(x1, x2, y2, colour);
  column(x1, y1, y2, colour);
  column(x2, y1, y2, colour);
}

void Canvas::filledBox(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (y1 > y2) std::swap(y1, y2);
  if (x1 > x2) std::swap(x1, x2);
  // Rows are clipped before the loop, so a box reaching far off the page costs no empty passes.
  const int top = std::max(y1, 0);
  const int bottom = std::min(y2, height_ - 1);
  for (int y = top; y <= bottom; ++y) span(x1, x2, y, colour);
}

}  // namespace tibo::pc
