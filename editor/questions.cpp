#include "editor/questions.h"

#include "editor/display_rules.h"
#include "editor/editor_state.h"
#include "pc/machine.h"

namespace tibo::editor {

void enterPromptScreen(pc::Machine& machine) {
  machine.setPromptScreen();
}

void returnToEditor(pc::Machine& machine, const EditorState& state) {
  // Turns made while the question or the play-test had the screen do not scroll the level after.
  machine.mouseWheel();
  machine.setGameScreen();
  machine.setBackground(drawnColour(state.level.header.backgroundColor));
}

std::string askText(pc::Machine& machine, const EditorState& state, std::string_view prompt) {
  enterPromptScreen(machine);
  std::string answer = readQuotableText(machine, prompt);
  returnToEditor(machine, state);
  return answer;
}

double askNumber(pc::Machine& machine, const EditorState& state, std::string_view prompt) {
  enterPromptScreen(machine);
  const double answer = machine.inputNumber(prompt);
  returnToEditor(machine, state);
  return answer;
}

int16_t askColour(pc::Machine& machine, const EditorState& state, std::string_view prompt) {
  enterPromptScreen(machine);
  const int16_t answer = readColour(machine, prompt);
  returnToEditor(machine, state);
  return answer;
}

std::string readQuotableText(pc::Machine& machine, std::string_view prompt) {
  return machine.inputText(
      prompt, [](const std::string& text) { return text.find('"') == std::string::npos; });
}

int16_t readColour(pc::Machine& machine, std::string_view prompt) {
  // -1 reads from a file and draws as 15, so it may be typed too.
  return machine.inputInteger(prompt, [](int16_t colour) { return colour >= -1; });
}

}  // namespace tibo::editor
