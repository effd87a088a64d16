#pragma once

#include "platform/program.h"

namespace tibo::editor {

// What tiboedit tells the runner about itself: its name, window title and version.
inline kit::ProgramInfo tiboeditProgramInfo() {
  return kit::ProgramInfo{"tiboedit", "Tibo II level editor", "0.8"};
}

}  // namespace tibo::editor
