#pragma once

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// The view moves 20 level pixels sideways and 15 up or down a step, never out of the 16-bit
// range: an arrow key is one step, a notch of the wheel one step down or up (sideways with Shift
// or a tilt).
void scrollSteps(EditorState& state, int right, int down);
void scrollByWheel(pc::Machine& machine, EditorState& state);

}  // namespace tibo::editor
