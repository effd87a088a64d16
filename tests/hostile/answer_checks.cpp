#include "tests/hostile/answer_checks.h"

namespace tibo::hostile {
namespace {

constexpr std::string_view Redo = "Redo from start";

std::string withoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

bool showsRedoBefore(const pc::Machine& machine, std::string_view prompt) {
  // The rows up to the cursor; a question longer than a row runs on into the next.
  std::string screen;
  for (int row = 1; row < machine.cursorRow(); ++row) screen += machine.textRow(row);
  screen += machine.textRow(machine.cursorRow()).substr(0, machine.cursorColumn() - 1);
  if (!screen.ends_with(prompt)) return false;
  screen.resize(screen.size() - prompt.size());
  // The question starts a row, below at least one other.
  if (screen.empty() || screen.size() % pc::PromptColumns != 0) return false;
  const std::string previousRow = screen.substr(screen.size() - pc::PromptColumns);
  return withoutTrailingBlanks(previousRow) == Redo;
}

bool showsRedo(const pc::Machine& machine) {
  for (int row = 1; row <= pc::PromptRows; ++row) {
    if (machine.textRow(row).find(Redo) != std::string::npos) return true;
  }
  return false;
}

}  // namespace tibo::hostile
