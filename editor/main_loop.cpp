#include "editor/main_loop.h"

#include "editor/editing_keys.h"
#include "editor/editor_state.h"
#include "editor/frame_end.h"
#include "editor/grid.h"
#include "editor/level_view.h"
#include "editor/tool_bar.h"
#include "editor/tools.h"
#include "pc/machine.h"
#include "routines/mouse.h"

namespace tibo::editor {

namespace {

ToolBarResult runFrame(pc::Machine& machine, EditorState& state) {
  machine.clear();
  state.frameKey = machine.inkey();
  readMouse(machine, state);
  runEditingKeys(machine, state);
  drawGridDots(machine, state);
  drawLevelView(machine, state);
  drawCheckFindings(machine, state);
  runTools(machine, state);
  if (runToolBar(machine, state) == ToolBarResult::Quit) return ToolBarResult::Quit;
  endFrame(machine, state, EditorScreen::Main);
  return ToolBarResult::Continue;
}

}  // namespace

void readMouse(pc::Machine& machine, EditorState& state) {
  routines::MouseStatus(machine, state.mouse);
  state.mouse.x -= 1;
}

int runMainLoop(pc::Machine& machine, EditorState& state) {
  while (runFrame(machine, state) == ToolBarResult::Continue) {
  }
  return 0;
}

}  // namespace tibo::editor
