#include "editor/editing_keys.h"

#include <array>
#include <string>

#include "editor/beatable_check.h"
#include "editor/delete_object.h"
#include "editor/display_rules.h"
#include "editor/editor_state.h"
#include "editor/int16_steps.h"
#include "editor/play_test.h"
#include "editor/selection_edits.h"
#include "editor/shortcut_keys.h"
#include "editor/tool_steps.h"
#include "editor/view_scrolling.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/pc_scan_codes.h"

namespace tibo::editor {

namespace {

using KeyAction = void (*)(pc::Machine&, EditorState&);

struct EditingKey {
  std::string key;
  KeyAction act;
};

void clearFindings(EditorState& state) {
  state.message.clear();
  forgetCheckFindings(state);
}

// After an undo or redo the screen's background follows the level's.
void showStep(pc::Machine& machine, EditorState& state) {
  machine.setBackground(drawnColour(state.level.header.backgroundColor));
  clearFindings(state);
}

void undo(pc::Machine& machine, EditorState& state) {
  forgetSelection(state);
  if (state.history.undo(state.level, state.levelFile)) showStep(machine, state);
}

void redo(pc::Machine& machine, EditorState& state) {
  forgetSelection(state);
  if (state.history.redo(state.level, state.levelFile)) showStep(machine, state);
}

// The Select tool's selection, or else the object under the pointer.
void deleteObject(pc::Machine&, EditorState& state) {
  if (deleteSelection(state)) return;
  forgetSelection(state);
  if (pointerInRange(state))
    deleteObjectAt(state.level, pointerLevelX(state), pointerLevelY(state));
}

// The level never shrinks below 200 x 75 by these keys; the test is on the size before the step,
// so a loaded width of 210 shrinks once, to 190.
void widen(pc::Machine&, EditorState& state) {
  stepWithinRange(state.level.header.width, 20);
}
void narrow(pc::Machine&, EditorState& state) {
  if (state.level.header.width > 200) state.level.header.width -= 20;
}
void heighten(pc::Machine&, EditorState& state) {
  stepWithinRange(state.level.header.height, 15);
}
void lower(pc::Machine&, EditorState& state) {
  if (state.level.header.height > 75) state.level.header.height -= 15;
}

const auto& editingKeys() {
  static const auto keys = std::to_array<EditingKey>({
      {pc::KeyRight, [](pc::Machine&, EditorState& state) { scrollSteps(state, 1, 0); }},
      {pc::KeyLeft, [](pc::Machine&, EditorState& state) { scrollSteps(state, -1, 0); }},
      {pc::KeyDown, [](pc::Machine&, EditorState& state) { scrollSteps(state, 0, 1); }},
      {pc::KeyUp, [](pc::Machine&, EditorState& state) { scrollSteps(state, 0, -1); }},
      {"6", widen},
      {"4", narrow},
      {"2", heighten},
      {"8", lower},
      {"k", [](pc::Machine&, EditorState& state) { state.tiboPointer = !state.tiboPointer; }},
      {pc::KeyEsc, [](pc::Machine&, EditorState& state) { clearFindings(state); }},
      {pc::scanCodeKey(pc::functionKey(5)),
       [](pc::Machine& machine, EditorState& state) {
         runPlayTest(machine, state);
         machine.clear();
       }},
      {pc::scanCodeKey(pc::functionKey(9)),
       [](pc::Machine& machine, EditorState& state) {
         runBeatableCheck(machine, state);
         machine.clear();
       }},
      {pc::KeyCtrlZ, undo},
      {pc::KeyCtrlY, redo},
      {pc::KeyCtrlShiftZ, redo},
      {pc::scanCodeKey(pc::ScanCode::Delete), deleteObject},
      {"g", [](pc::Machine&, EditorState& state) { state.grid = !state.grid; }},
      {pc::KeyCtrlD, [](pc::Machine&, EditorState& state) { duplicateSelection(state); }},
      {pc::KeyCtrlC, [](pc::Machine&, EditorState& state) { copySelection(state); }},
      {pc::KeyCtrlV, [](pc::Machine&, EditorState& state) { pasteCopied(state); }},
      {pc::KeyEnter, editSelectedText},
  });
  return keys;
}

}  // namespace

void runEditingKeys(pc::Machine& machine, EditorState& state) {
  scrollByWheel(machine, state);
  for (const EditingKey& entry : editingKeys()) {
    if (state.frameKey == entry.key) entry.act(machine, state);
  }
  runShortcutKeys(machine, state);
}

}  // namespace tibo::editor
