#pragma once

#include <initializer_list>
#include <string_view>

#include "game/number_text.h"
#include "routines/draw.h"

namespace tibo::game {

// A text centred on the 640-pixel screen, as the side screens draw their lines.
inline void drawCentredText(pc::Machine& machine, std::string_view text, int y, int colour = 15) {
  routines::DrawText(machine, text, centredX(text), y, colour);
}

// One copy of a shadowed text; the copies are drawn back to front.
struct TextLayer {
  int x, y, colour;
};

inline void drawLayeredText(pc::Machine& machine, std::string_view text,
                            std::initializer_list<TextLayer> layers) {
  for (const TextLayer& layer : layers)
    routines::DrawText(machine, text, layer.x, layer.y, layer.colour);
}

}  // namespace tibo::game
