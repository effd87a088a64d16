#pragma once

#include <string>
#include <string_view>

namespace tibo::game {

// A number joined to a shown text: a blank before it when not negative, "-" when negative.
inline std::string numberText(long value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

// x at which a text is centred on the 640-pixel screen with the 8-pixel font.
inline int centredX(std::string_view text) {
  return 320 - 4 * static_cast<int>(text.size());
}

}  // namespace tibo::game
