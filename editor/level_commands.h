#pragma once

#include <string>

namespace tibo::kit {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// "New": empties the level but keeps gravity, the start point, the goal, the scroll, the tools and
// the file name.
void newLevel(kit::Machine& machine, EditorState& state);
// "Load": asks for a file name and loads it.
void loadLevel(kit::Machine& machine, EditorState& state);
// Loads a level file into the editor; the level being edited is replaced only when the whole file
// was read, otherwise the failure is shown and the level stays as it was. Ends on the game screen
// in the (new or kept) background colour.
void loadLevelFile(kit::Machine& machine, EditorState& state, const std::string& fileName);
// "Save": asks for the next level's name while there is none, then for a file name, and writes the
// level file. A failure is shown and leaves the level and any old file as they were.
void saveLevel(kit::Machine& machine, EditorState& state);

}  // namespace tibo::editor
