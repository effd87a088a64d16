#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/failure_report.h"

namespace tibo::pc {
class Machine;
}

namespace tibo::editor {

struct EditorState;

// Every keyboard question goes to the prompt screen (which clears it unless it is already up) and
// comes back to the game screen in the level's background colour.
void enterPromptScreen(pc::Machine& machine);
void returnToEditor(pc::Machine& machine, const EditorState& state);

// A whole question: prompt screen, the answer, back to the editor.
std::string askText(pc::Machine& machine, const EditorState& state, std::string_view prompt);
double askNumber(pc::Machine& machine, const EditorState& state, std::string_view prompt);
int16_t askColour(pc::Machine& machine, const EditorState& state, std::string_view prompt);

// A text that is stored in a level file between double quotes: one typed with a double quote in it
// is refused with "Redo from start", since the file could not hold it. Asked on the prompt screen
// that is up; the caller switches screens.
std::string readQuotableText(pc::Machine& machine, std::string_view prompt);
// A colour on the prompt screen that is up: below -1 (which the display refuses; -1 draws as 15, as
// when read from a file) is refused with "Redo from start".
int16_t readColour(pc::Machine& machine, std::string_view prompt);
// The same for the editor's own questions, which Esc gives up (nullopt): the original's questions
// take no Esc.
std::optional<std::string> readQuotableTextOrEsc(pc::Machine& machine, std::string_view prompt);
std::optional<int16_t> readColourOrEsc(pc::Machine& machine, std::string_view prompt);

}  // namespace tibo::editor
