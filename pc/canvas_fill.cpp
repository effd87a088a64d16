#include "pc/canvas.h"

namespace tibo::pc {

// Span fill: each popped seed grows into the widest run of its row, and one seed is pushed for
// every run of fillable pixels just above and below that run.
void Canvas::fill(int x, int y, uint8_t colour) {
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

}  // namespace tibo::pc
