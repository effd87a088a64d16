#pragma once

#include <string_view>

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// What the editor does beyond the original, on keys the original ignored, right after a frame's
// key and mouse are read: F5 play-test, F9 beatable check, Ctrl+Z undo, Ctrl+Y or Ctrl+Shift+Z
// redo, Del removes the object under the pointer, Esc clears the tool bar's message and the route;
// the mouse wheel scrolls as the arrows do (Shift+wheel sideways), never out of the 16-bit range;
// then the shortcut keys (runShortcutKeys).
void runEditingKeys(pc::Machine& machine, EditorState& state);

// Once at the end of every frame (main loop and Settings panel): a change of the level since the
// last frame becomes an undo step and clears the message and the route; the recovery copy is
// kept up to date.
void noteLevelChanges(pc::Machine& machine, EditorState& state);

// The tool bar's message, right-aligned under the buttons, a line under the other for each line
// of it.
void drawToolBarMessage(pc::Machine& machine, std::string_view message);

}  // namespace tibo::editor
