#pragma once

#include <cstdint>
#include <string>

#include "files/failure.h"

namespace tibo::pc {

// A colour number as the display draws it: above 15 (and -1, all bits set) as 15; below -1 the
// call is illegal.
inline uint8_t drawColour(int colour) {
  if (colour < -1) {
    throw files::Failure(files::error_number::IllegalFunctionCall,
                         "colour " + std::to_string(colour) + " is below -1");
  }
  if (colour == -1 || colour > 15) return 15;
  return static_cast<uint8_t>(colour);
}

}  // namespace tibo::pc
