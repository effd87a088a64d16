#include "editor/editing_keys.h"

#include <cstdlib>
#include <string>

#include "editor/beatable_check.h"
#include "editor/delete_object.h"
#include "editor/display_rules.h"
#include "editor/editor_state.h"
#include "editor/int16_steps.h"
#include "editor/play_test.h"
#include "editor/recovery_copy.h"
#include "editor/shortcut_keys.h"
#include "editor/tool_steps.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/pc_scan_codes.h"
#include "routines/draw.h"

namespace tibo::editor {

namespace {

constexpr int ScrollStepX = 20;
constexpr int ScrollStepY = 15;
constexpr int MessageRight = 630;
constexpr int MessageTop = 14;

void clearFindings(EditorState& state) {
  state.message.clear();
  state.route.clear();
  state.passThrough.clear();
}

void scrollByWheel(pc::Machine& machine, EditorState& state) {
  const pc::WheelTurn turn = machine.mouseWheel();
  for (int i = 0; i < std::abs(turn.down); ++i) {
    stepWithinRange(state.scrollY, turn.down > 0 ? ScrollStepY : -ScrollStepY);
  }
  for (int i = 0; i < std::abs(turn.right); ++i) {
    stepWithinRange(state.scrollX, turn.right > 0 ? ScrollStepX : -ScrollStepX);
  }
}

// After an undo or redo the screen's background follows the level's.
void showStep(pc::Machine& machine, EditorState& state) {
  machine.setBackground(drawnColour(state.level.header.backgroundColor));
  clearFindings(state);
}

}  // namespace

void runEditingKeys(pc::Machine& machine, EditorState& state) {
  scrollByWheel(machine, state);
  const std::string& key = state.frameKey;
  if (key == pc::KeyEsc) clearFindings(state);
  if (key == pc::scanCodeKey(pc::functionKey(5))) {
    runPlayTest(machine, state);
    machine.clear();
  }
  if (key == pc::scanCodeKey(pc::functionKey(9))) {
    runBeatableCheck(machine, state);
    machine.clear();
  }
  if (key == pc::KeyCtrlZ && undoStep(state.history, state.level)) showStep(machine, state);
  if ((key == pc::KeyCtrlY || key == pc::KeyCtrlShiftZ) && redoStep(state.history, state.level)) {
    showStep(machine, state);
  }
  if (key == pc::scanCodeKey(pc::ScanCode::Delete) && pointerInRange(state)) {
    deleteObjectAt(state.level, pointerLevelX(state), pointerLevelY(state));
  }
  runShortcutKeys(machine, state);
}

void noteLevelChanges(pc::Machine& machine, EditorState& state) {
  if (noteChange(state.history, state.level)) clearFindings(state);
  keepRecoveryCopy(state, machine.backend().now());
}

void drawToolBarMessage(pc::Machine& machine, std::string_view message) {
  constexpr int LineHeight = 10;
  int top = MessageTop;
  while (!message.empty()) {
    const size_t end = message.find('\n');
    const std::string_view line = message.substr(0, end);
    const int left = MessageRight - 8 * static_cast<int>(line.size());
    routines::DrawText(machine, line, left - 1, top - 1, 8);
    routines::DrawText(machine, line, left, top, 14);
    if (end == std::string_view::npos) break;
    message.remove_prefix(end + 1);
    top += LineHeight;
  }
}

}  // namespace tibo::editor
