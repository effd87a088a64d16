#pragma once

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// Tab: the whole level on one screen, scaled to fit (larger or smaller): the level's frame, every
// object drawn small, the start, the goal and the frame of the view the editor shows, outlined.
// Whatever lies outside the level's frame, and the view itself, are taken in too, so that an
// object or a view far away is seen. A left click centres the view on the place clicked, once the
// button is let go, and returns; Tab or Esc returns with the view as it was.
void runOverview(pc::Machine& machine, EditorState& state);

// One picture of the overview on the drawing page, without the pointer.
void drawOverview(pc::Machine& machine, const EditorState& state);

}  // namespace tibo::editor
