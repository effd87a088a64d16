#pragma once

#include "platform/pad_controls.h"

namespace tibo::platform {

// The controls of a pad as the page's Gamepad API numbers them in its standard layout: buttons
// 0 A, 1 B, 2 X, 3 Y, 4 and 5 the left and right shoulders, 8 Back, 9 Start, 12-15 the d-pad
// (up, down, left, right); axes 0 and 1 the left stick, 2 and 3 the right one.
PadButton padButtonOfPage(int index);
PadAxis padAxisOfPage(int index);

}  // namespace tibo::platform
