#include "pc/canvas.h"

namespace tibo::pc {

namespace {

// Midpoint ellipse walk over one quadrant: calls plot4(x, y) for every outline point (x, y) of the
// quadrant, offsets from the centre. The outline is 8-connected without gaps, so a 4-connected
// fill started inside cannot leave it.
template <typename Plot4>
void walkEllipse(int64_t xRadius, int64_t yRadius, Plot4 plot4) {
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

}  // namespace

void Canvas::ellipse(int cx, int cy, int64_t xRadius, int64_t yRadius, uint8_t colour) {
  if (xRadius < 0 || yRadius < 0) return;
  if (cx + xRadius < 0 || cx - xRadius >= width_ || cy + yRadius < 0 || cy - yRadius >= height_) {
    return;
  }
  if (xRadius == 0 || yRadius == 0) {
    span(cx - xRadius, cx + xRadius, cy, colour);
    column(cx, cy - yRadius, cy + yRadius, colour);
    return;
  }
  if (cx - xRadius >= 0 && cx + xRadius < width_ && cy - yRadius >= 0 && cy + yRadius < height_) {
    // Wholly on the page: no pixel needs a test.
    uint8_t* centre = &pixels_[static_cast<size_t>(cy) * width_ + cx];
    const int64_t pitch = width_;
    walkEllipse(xRadius, yRadius, [&](int64_t x, int64_t y) {
      centre[-y * pitch - x] = colour;
      centre[-y * pitch + x] = colour;
      centre[y * pitch - x] = colour;
      centre[y * pitch + x] = colour;
    });
    return;
  }
  walkEllipse(xRadius, yRadius, [&](int64_t x, int64_t y) {
    for (int64_t px : {cx - x, cx + x}) {
      for (int64_t py : {cy - y, cy + y}) {
        if (px >= 0 && py >= 0 && px < width_ && py < height_) {
          pixels_[static_cast<size_t>(py) * width_ + px] = colour;
        }
      }
    }
  });
}

}  // namespace tibo::pc
