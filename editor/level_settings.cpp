#include "editor/level_settings.h"

#include "editor/editor_state.h"
#include "editor/frame_end.h"
#include "editor/main_loop.h"
#include "editor/questions.h"
#include "editor/tools.h"
#include "level/level_file.h"
#include "pc/machine.h"
#include "routines/button.h"
#include "routines/draw.h"
#include "routines/mouse.h"

namespace tibo::editor {

void askBackgroundColour(pc::Machine& machine, EditorState& state) {
  // The background set on the way back is already the new one.
  enterPromptScreen(machine);
  state.level.header.backgroundColor = readColour(machine, "Enter color:");
  returnToEditor(machine, state);
}

void askTiboColour(pc::Machine& machine, EditorState& state) {
  state.level.header.tiboColor = askColour(machine, state, "Enter color:");
}

std::string shownGravity(double gravity) {
  return (gravity < 0 ? "" : " ") + formatGravity(gravity);
}

void openSettingsPanel(pc::Machine& machine, EditorState& state) {
  endAllTools(state);
  LevelHeader& header = state.level.header;
  for (;;) {
    machine.clear();
    state.frameKey = machine.inkey();
    readMouse(machine, state);
    routines::DrawText(machine, "Settings", 5, 5, 15);
    if (routines::Button(machine, state.mouse, "Gravity", 10, 100, 20, 29) != 0) {
      header.gravity = askNumber(machine, state, "Enter gravity:");
    }
    routines::DrawText(machine, shownGravity(header.gravity), 115, 21, 15);
    if (routines::Button(machine, state.mouse, "Next lev", 10, 100, 35, 44) != 0) {
      header.nextLevel = askText(machine, state, "Enter next level filename:");
    }
    routines::DrawText(machine, header.nextLevel, 115, 36, 15);
    if (routines::Button(machine, state.mouse, "Return to editor", 10, 140, 150, 159) != 0) return;
    endFrame(machine, state, EditorScreen::SettingsPanel);
  }
}

}  // namespace tibo::editor
