#include "editor/level_size.h"

#include <optional>

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/level_findings.h"
#include "editor/questions.h"
#include "pc/machine.h"

namespace tibo::editor {

namespace {

// The tool bar's message line holds this many characters right of the labels.
constexpr size_t LongestMessage = 76;

bool sizeWithinRange(const std::vector<int16_t>& size) {
  return size[0] >= 1 && size[1] >= 1;
}

}  // namespace

std::string outsideLevelMessage(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  std::string message = "Outside the level:";
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string next = (i == 0 ? " " : ", ") + names[i];
    if (message.size() + next.size() > LongestMessage - 4) return message + ", ...";
    message += next;
  }
  return message;
}

void askLevelSize(pc::Machine& machine, EditorState& state) {
  enterPromptScreen(machine);
  LevelHeader& header = state.level.header;
  // An empty answer keeps the size, even one outside the range that a file gave; so does Esc.
  const std::vector<int16_t> before{header.width, header.height};
  const std::optional<std::vector<int16_t>> size = machine.inputIntegersOrEsc(
      "Level size (width, height):", 2,
      [&before](const std::vector<int16_t>& typed) {
        return typed == before || sizeWithinRange(typed);
      },
      before);
  returnToEditor(machine, state);
  if (!size || *size == before) return;
  header.width = (*size)[0];
  header.height = (*size)[1];
  // The change is an undo step now, so that the end of the frame keeps the message.
  state.history.noteChange(state.level, state.levelFile);
  forgetCheckFindings(state);
  state.message = outsideLevelMessage(objectsOutsideLevel(state.level));
}

}  // namespace tibo::editor
