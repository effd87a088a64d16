#pragma once

#include <cstdint>
#include <string_view>

#include "routines/mouse.h"

namespace tibo::pc {
class Machine;
}

namespace tibo::routines {

// Draws the bevelled push button and answers 1 when the left button is held with the pointer
// strictly inside (x1, x2) x (y1, y2), else 0.
int16_t Button(pc::Machine& machine, const MouseState& mouse, std::string_view label, int x1,
               int x2, int y1, int y2);

}  // namespace tibo::routines
