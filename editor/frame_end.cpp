#include "editor/frame_end.h"

#include <cmath>

#include "editor/display_rules.h"
#include "editor/editor_state.h"
#include "editor/recovery_copy.h"
#include "editor/tool_bar.h"
#include "pc/machine.h"
#include "routines/draw.h"
#include "routines/mouse.h"

namespace tibo::editor {

namespace {

void noteLevelChanges(pc::Machine& machine, EditorState& state) {
  // A drag of the Select tool becomes one step when it ends.
  if (!state.select.dragging() && state.history.noteChange(state.level, state.levelFile)) {
    state.message.clear();
    forgetCheckFindings(state);
  }
  keepRecoveryCopy(state, machine.backend().now());
}

void drawMainScreenPointer(pc::Machine& machine, const EditorState& state) {
  if (state.tiboPointer) {
    const int walkFrame = static_cast<int>(std::floor(machine.rnd() * 3.0));
    routines::DrawTibo(machine, state.mouse.x, state.mouse.y, 1, walkFrame,
                       drawnColour(state.level.header.tiboColor), routines::Legs::Editor);
  } else if (!state.tools.text) {
    routines::DrawPointer(machine, state.mouse.x, state.mouse.y);
  }
}

}  // namespace

void endFrame(pc::Machine& machine, EditorState& state, EditorScreen screen) {
  noteLevelChanges(machine, state);
  // The pointer is drawn at the driver's x again.
  state.mouse.x += 1;
  if (screen == EditorScreen::Main) {
    drawToolBarMessage(machine, state.message);
    drawMainScreenPointer(machine, state);
  } else {
    routines::DrawPointer(machine, state.mouse.x, state.mouse.y);
  }
  machine.present();
}

}  // namespace tibo::editor
