#pragma once

#include <string_view>

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

enum class ToolBarResult { Continue, Quit };

// The ten buttons of the tool bar, drawn and tested in order with the frame's mouse; a pressed one
// acts at once. "Settings" runs the Settings panel, which comes back to "Quit". While the Select
// tool drags an object the buttons are drawn and not pressed.
ToolBarResult runToolBar(pc::Machine& machine, EditorState& state);
// The buttons as they look, with nothing pressed.
void drawToolBar(pc::Machine& machine);
// The tool bar's message, right-aligned under the buttons, a line under the other for each line
// of it.
void drawToolBarMessage(pc::Machine& machine, std::string_view message);

}  // namespace tibo::editor
