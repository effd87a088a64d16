#pragma once

#include <string>

#include "editor/tiboedit.h"
#include "platform/program.h"

namespace tibo::editor {

// What tiboedit tells the runner about itself: its name, window title and version, and its own
// flag --recover.
inline kit::ProgramInfo tiboeditProgramInfo() {
  return kit::ProgramInfo{
      "tiboedit",
      "Tibo II level editor",
      "0.8",
      false,
      {{std::string(RecoverFlag), "start with the newest recovery copy of unsaved changes"}}};
}

}  // namespace tibo::editor
