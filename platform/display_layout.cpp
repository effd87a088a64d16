#include "platform/display_layout.h"

#include <algorithm>
#include <cmath>

#include "pc/machine.h"

namespace tibo::platform {

Size displayShape(bool aspect) {
  return aspect ? Size{pc::GameWidth, pc::GameWidth * 3 / 4} : Size{pc::GameWidth, pc::GameHeight};
}

int largestScaleThatFits(Size desktop, bool aspect) {
  Size shape = displayShape(aspect);
  // A 1920x1080 desktop gives min(3, 2) = 2 with aspect and min(3, 5) = 3 without.
  return std::max(1, std::min(desktop.w / shape.w, desktop.h / shape.h));
}

Size firstWindowSize(Size usable, Size frame, bool aspect) {
  Size shape = displayShape(aspect);
  int scale = largestScaleThatFits({usable.w - frame.w, usable.h - frame.h}, aspect);
  return {shape.w * scale, shape.h * scale};
}

// With aspect, 1920x1080 is too wide: the height stays 1080, the width becomes 1440 and x is 240.
Rect fitPicture(Size output, bool aspect) {
  Size shape = displayShape(aspect);
  Rect place;
  // Compare the ratios in integers so an exact multiple never loses a pixel to rounding.
  if (static_cast<long>(output.w) * shape.h <= static_cast<long>(output.h) * shape.w) {
    place.w = output.w;
    place.h = static_cast<int>(std::lround(static_cast<double>(output.w) * shape.h / shape.w));
  } else {
    place.h = output.h;
    place.w = static_cast<int>(std::lround(static_cast<double>(output.h) * shape.w / shape.h));
  }
  place.w = std::max(place.w, 1);
  place.h = std::max(place.h, 1);
  place.x = (output.w - place.w) / 2;
  place.y = (output.h - place.h) / 2;
  return place;
}

Size prescaledSize(Size picture, Rect place) {
  // Rounds up: 640 into 1440 needs 3 repeats, 200 into 1080 needs 6.
  auto repeats = [](int from, int to) { return std::max(1, (to + from - 1) / from); };
  return {picture.w * repeats(picture.w, place.w), picture.h * repeats(picture.h, place.h)};
}

GamePoint toGameScreen(const Rect& place, double x, double y) {
  auto axis = [](double at, int origin, int length, int pixels) {
    int pixel = static_cast<int>(std::floor((at - origin) * pixels / length));
    return std::clamp(pixel, 0, pixels - 1);
  };
  return {axis(x, place.x, place.w, pc::GameWidth), axis(y, place.y, place.h, pc::GameHeight)};
}

bool insidePicture(const Rect& place, double x, double y) {
  return x >= place.x && y >= place.y && x < place.x + place.w && y < place.y + place.h;
}

bool desktopCursorShown(const Rect& place, const std::optional<WindowPoint>& pointer) {
  return !pointer || !insidePicture(place, pointer->x, pointer->y);
}

}  // namespace tibo::platform
