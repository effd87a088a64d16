#include "editor/shortcut_keys.h"

#include <string>

#include "editor/editor_state.h"
#include "editor/level_commands.h"
#include "editor/level_size.h"
#include "editor/overview.h"
#include "editor/play_test.h"
#include "editor/tool_steps.h"
#include "editor/view_navigation.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/pc_scan_codes.h"

namespace tibo::editor {

void runShortcutKeys(pc::Machine& machine, EditorState& state) {
  const std::string key = state.frameKey;
  // The overview and the play-test read the mouse in frames of their own.
  const routines::MouseState frameMouse = state.mouse;
  if (key == pc::KeyTab) {
    runOverview(machine, state);
    machine.clear();
  }
  if (key == pc::scanCodeKey(pc::ScanCode::Home)) centreViewOnStart(state);
  if (key == pc::scanCodeKey(pc::ScanCode::End)) centreViewOnGoal(state);
  if (key == pc::scanCodeKey(pc::functionKey(6))) askLevelSize(machine, state);
  if (key == pc::KeyCtrlS) quickSave(machine, state);
  if (key == pc::scanCodeKey(pc::shiftedFunctionKey(5)) && pointerInRange(state)) {
    runPlayTestFrom(machine, state, pointerLevelX(state), pointerLevelY(state));
    machine.clear();
  }
  state.mouse = frameMouse;
}

}  // namespace tibo::editor
