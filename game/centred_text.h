#pragma once

#include <string_view>

#include "game/number_text.h"
#include "kit/draw.h"

namespace tibo::game {

// A text centred on the 640-pixel screen, as the side screens draw their lines.
inline void drawCentredText(kit::Machine& machine, std::string_view text, int y, int colour = 15) {
  kit::DrawText(machine, text, centredX(text), y, colour);
}

}  // namespace tibo::game
