#pragma once

namespace tibo::editor {

struct EditorState;

// Scrolls so that level point (x, y) is at the middle of the screen (320, 100), as near as the
// 16-bit scroll position allows.
void centreViewOn(EditorState& state, int x, int y);

// Home: the view centred on the start point; End: on the goal.
void centreViewOnStart(EditorState& state);
void centreViewOnGoal(EditorState& state);

}  // namespace tibo::editor
