#include "editor/main_loop.h"

#include <cmath>

#include "editor/display_rules.h"
#include "editor/editing_keys.h"
#include "editor/editor_state.h"
#include "editor/int16_steps.h"
#include "editor/level_view.h"
#include "editor/tool_bar.h"
#include "editor/tools.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "routines/draw.h"
#include "routines/mouse.h"

namespace tibo::editor {

namespace {

void scroll(EditorState& state) {
  if (state.frameKey == pc::KeyRight) stepWithinRange(state.scrollX, 20);
  if (state.frameKey == pc::KeyLeft) stepWithinRange(state.scrollX, -20);
  if (state.frameKey == pc::KeyDown) stepWithinRange(state.scrollY, 15);
  if (state.frameKey == pc::KeyUp) stepWithinRange(state.scrollY, -15);
}

// The level never shrinks below 200 x 75 by these keys; the test is on the size before the step,
// so a loaded width of 210 shrinks once, to 190.
void resize(EditorState& state) {
  LevelHeader& header = state.level.header;
  if (state.frameKey == "6") stepWithinRange(header.width, 20);
  if (state.frameKey == "4" && header.width > 200) header.width -= 20;
  if (state.frameKey == "2") stepWithinRange(header.height, 15);
  if (state.frameKey == "8" && header.height > 75) header.height -= 15;
}

void drawPointer(pc::Machine& machine, EditorState& state) {
  if (state.frameKey == "k") state.tiboPointer = !state.tiboPointer;
  if (state.tiboPointer) {
    const int walkFrame = static_cast<int>(std::floor(machine.rnd() * 3.0));
    routines::DrawTibo(machine, state.mouse.x, state.mouse.y, 1, walkFrame,
                       drawnColour(state.level.header.tiboColor), routines::Legs::Editor);
  } else if (!state.tools.text) {
    // The Text tool's text follows the pointer instead.
    routines::DrawPointer(machine, state.mouse.x, state.mouse.y);
  }
}

ToolBarResult runFrame(pc::Machine& machine, EditorState& state) {
  machine.clear();
  state.frameKey = machine.inkey();
  readMouse(machine, state);
  runEditingKeys(machine, state);
  scroll(state);
  resize(state);
  drawLevelView(machine, state);
  drawCheckFindings(machine, state);
  runTools(machine, state);
  if (runToolBar(machine, state) == ToolBarResult::Quit) return ToolBarResult::Quit;
  noteLevelChanges(machine, state);
  drawToolBarMessage(machine, state.message);
  state.mouse.x += 1;
  drawPointer(machine, state);
  machine.present();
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
