#pragma once

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// The level at the scroll position: the size label, the level frame, the warps with their numbers
// at both ends, the texts, the platforms and the walls.
void drawLevelView(pc::Machine& machine, const EditorState& state);

// What the beatable check found: the platforms and walls Tibo passes through, outlined in light
// red, and the route, a yellow line, with its hardest stretch in light red from a ring.
void drawCheckFindings(pc::Machine& machine, const EditorState& state);

}  // namespace tibo::editor
