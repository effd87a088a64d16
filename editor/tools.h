#pragma once

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;
enum class Tool;

// Turns `tool` on and the others off, waiting for its first point.
void selectTool(EditorState& state, Tool tool);
// Turns every tool off, as "Settings" does.
void endAllTools(EditorState& state);

// The tools of one frame, after the level is drawn: the tool keys, the start marker and its
// pick-up, the goal or the Finish tool, then the Warp, Start, Text, Platform and Wall tools, and
// the Select tool last, so that its outlines and coordinates lie over the level.
void runTools(pc::Machine& machine, EditorState& state);

}  // namespace tibo::editor
