#include "editor/questions.h"

#include "editor/display_rules.h"
#include "editor/editor_state.h"
#include "pc/machine.h"

namespace tibo::editor {

namespace {

// A level file holds a text between double quotes.
bool isQuotable(const std::string& text) {
  return text.find('"') == std::string::npos;
}

// -1 reads from a file and draws as 15, so it may be typed too.
bool isColour(int16_t colour) {
  return colour >= -1;
}

}  // namespace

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
  return machine.inputText(prompt, isQuotable);
}

int16_t readColour(pc::Machine& machine, std::string_view prompt) {
  return machine.inputInteger(prompt, isColour);
}

std::optional<std::string> readQuotableTextOrEsc(pc::Machine& machine, std::string_view prompt) {
  return machine.inputTextOrEsc(prompt, isQuotable);
}

std::optional<int16_t> readColourOrEsc(pc::Machine& machine, std::string_view prompt) {
  return machine.inputIntegerOrEsc(prompt, isColour);
}

}  // namespace tibo::editor
