#include "platform/web/web_layout.h"

#include <algorithm>
#include <cmath>

namespace tibo::platform {

PagePlacement placePicture(Size picture, Size stage, double pixelRatio, bool fullscreen,
                           const WebDisplay& display) {
  PagePlacement placement;
  if (display.scale > 0 && !fullscreen) {
    const Size shape = displayShape(display.aspect);
    placement.place = {0, 0, shape.w * display.scale, shape.h * display.scale};
  } else {
    placement.place = fitPicture(stage, display.aspect);
  }
  const double ratio = pixelRatio > 0 ? pixelRatio : 1;
  // At a ratio of 1.5 a length of 333 rounds to 500; the minimum of 1 keeps a collapsed stage from
  // giving zero.
  auto devicePixels = [ratio](int length) {
    return std::max(1, static_cast<int>(std::lround(length * ratio)));
  };
  const Rect device{0, 0, devicePixels(placement.place.w), devicePixels(placement.place.h)};
  placement.backing = prescaledSize(picture, device);
  return placement;
}

}  // namespace tibo::platform
