#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "files/failure.h"

namespace tibo::game {

// The game's integer fields are 16 bits wide; a result that does not fit is the Overflow failure,
// as it is for any integer variable of the game.
inline int16_t toInt16(long value) {
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    throw files::Failure(files::error_number::Overflow, "Overflow");
  }
  return static_cast<int16_t>(value);
}

// The nearest integer, halves to the even neighbour; a value outside the field (or not a number)
// is the Overflow failure.
template <typename Integer>
Integer roundTo(double value) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= std::numeric_limits<Integer>::min() &&
        rounded <= std::numeric_limits<Integer>::max())) {
    throw files::Failure(files::error_number::Overflow, "Overflow");
  }
  return static_cast<Integer>(rounded);
}

// Clamps to the 16-bit range instead of overflowing.
inline int16_t saturateInt16(long value) {
  if (value < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(value);
}

}  // namespace tibo::game
