#pragma once

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// The keys that get a designer around a large level and through its tests quickly, read right
// after a frame's key and mouse, as the other keys beyond the original: Tab the overview, Home
// and End the view centred on the start and on the goal, F6 the level's size typed, Ctrl+S Save
// under the editor's file name, Shift+F5 the play-test with Tibo starting at the pointer. The
// frame then goes on with its own key and mouse.
void runShortcutKeys(pc::Machine& machine, EditorState& state);

}  // namespace tibo::editor
