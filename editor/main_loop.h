#pragma once

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// Runs frames until "Quit" is pressed; answers the exit status 0.
int runMainLoop(pc::Machine& machine, EditorState& state);

// Reads the mouse into the state and moves x one pixel left, to the working pointer position.
void readMouse(pc::Machine& machine, EditorState& state);

}  // namespace tibo::editor
