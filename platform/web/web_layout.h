#pragma once

#include "platform/web/web_page.h"

namespace tibo::platform {

struct WebDisplay {
  int scale = 0;  // 0: as large as fits the stage
  bool aspect = true;
};

// Where a picture of this size goes on a stage of this size. With a scale, outside fullscreen,
// the display shape times the scale at the stage's top-left corner (as the desktop's window of
// that size); otherwise as large as fits, centred, with bars around it. The canvas's own pixels
// repeat each picture pixel a whole number of times, enough for the device's pixels, so that the
// browser's smooth fit blends only the pixels' edges.
PagePlacement placePicture(Size picture, Size stage, double pixelRatio, bool fullscreen,
                           const WebDisplay& display);

}  // namespace tibo::platform
