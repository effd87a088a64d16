#pragma once

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// The keys of the main screen read right after the frame's key and mouse, before the level is
// drawn, routed from one table: the arrows scroll and "6", "4", "2", "8" resize the level (as the
// original did), "k" swaps the pointer for Tibo; beyond the original, F5 play-test, F9 beatable
// check, Ctrl+Z undo, Ctrl+Y or Ctrl+Shift+Z redo, Del removes the object under the pointer, Esc
// clears the tool bar's message and the route, "g" turns the grid on or off; with the Select tool's
// selection, Del removes it, Ctrl+D duplicates it, Ctrl+C copies it, Ctrl+V pastes the copy at the
// pointer and Enter asks a text's text and colour again. The mouse wheel scrolls first, the
// shortcut keys (runShortcutKeys) come last. The tools' own keys ("p", "w", "t", "s") come later
// in the frame, with the tools.
void runEditingKeys(pc::Machine& machine, EditorState& state);

}  // namespace tibo::editor
