// The browser build's F9: no solver there (see beatable_check.h).
#include "editor/beatable_check.h"
#include "editor/editor_state.h"

namespace tibo::editor {

void runBeatableCheck(kit::Machine&, EditorState& state) {
  state.message = "The beatable check needs the desktop build";
  state.route.clear();
}

}  // namespace tibo::editor
