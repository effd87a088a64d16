#pragma once

#include <cstdint>

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// F5: plays the level being edited, as it is and unsaved, in the game's own loop: entered with 5
// lives as the game's Load enters a level, until Esc, the game over or the goal (after the game's
// completion box; no next level is entered). A failure in play shows the game's error screen,
// whose buttons both come back. The editor's state is left as it was; the game screen comes back
// in the level's background colour with the keys typed in play thrown away.
void runPlayTest(pc::Machine& machine, EditorState& state);
// Shift+F5: the same with Tibo starting at level point (startX, startY); the level's own start
// point stays as it is.
void runPlayTestFrom(pc::Machine& machine, EditorState& state, int16_t startX, int16_t startY);

}  // namespace tibo::editor
