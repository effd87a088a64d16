#pragma once

#include <string>

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// "BG col" and "TiboCol": ask "Enter color:" and store the answer as typed.
void askBackgroundColour(pc::Machine& machine, EditorState& state);
void askTiboColour(pc::Machine& machine, EditorState& state);

// "Settings": ends every tool and runs the Settings panel until "Return to editor" is pressed. The
// panel leaves its last mouse reading and key in the state, as the main loop's frame goes on with
// them.
void openSettingsPanel(pc::Machine& machine, EditorState& state);

// The gravity as the panel shows it: the file's spelling, after a blank when not negative.
std::string shownGravity(double gravity);

}  // namespace tibo::editor
