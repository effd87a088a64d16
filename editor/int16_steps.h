#pragma once

#include <cstdint>
#include <limits>

namespace tibo::editor {

// The editor's positions and sizes are 16-bit, as in the level file; a step that would leave that
// range does nothing instead of wrapping round.
inline bool fitsInt16(long value) {
  return value >= std::numeric_limits<int16_t>::min() &&
         value <= std::numeric_limits<int16_t>::max();
}

// Adds `step` to `value` when the sum fits; answers whether it did.
inline bool stepWithinRange(int16_t& value, int step) {
  const long sum = static_cast<long>(value) + step;
  if (!fitsInt16(sum)) return false;
  value = static_cast<int16_t>(sum);
  return true;
}

}  // namespace tibo::editor
