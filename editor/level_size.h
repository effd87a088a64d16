#pragma once

#include <string>
#include <vector>

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// F6: asks "Level size (width, height):" on the prompt screen, each from 1 to 32767 (anything else
// is refused with "Redo from start"), and gives the level that size; an empty answer keeps the
// size as it is, and Esc gives the question up. What the new frame leaves outside is named under
// the tool bar ("Outside the level: start, platform 3").
void askLevelSize(pc::Machine& machine, EditorState& state);

// The tool bar's line for what lies outside the level: "" when nothing does; the names that do
// not fit the line end in "...".
std::string outsideLevelMessage(const std::vector<std::string>& names);

}  // namespace tibo::editor
