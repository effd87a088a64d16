#pragma once

#include "platform/program.h"

namespace tibo::game {

// What tibo2 tells the runner about itself: its name, window title and version, and that it has
// frames of play to write with --trace.
inline kit::ProgramInfo tibo2ProgramInfo() {
  kit::ProgramInfo info{"tibo2", "Tibo II", "0.8"};
  info.writesPlayTrace = true;
  return info;
}

}  // namespace tibo::game
