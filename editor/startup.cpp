#include "editor/editor_state.h"
#include "editor/level_commands.h"
#include "editor/main_loop.h"
#include "editor/tiboedit.h"
#include "kit/mouse.h"

namespace tibo::editor {

std::string levelNameFromCommandTail(std::string_view tail) {
  const size_t first = tail.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  std::string name(tail.substr(first));
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

int runTiboEdit(kit::Machine& machine, const std::string& commandTail, EditorState& state) {
  machine.setMouseRoutine(kit::BuildMouseRoutine());
  machine.clear();
  // The message vanishes at once when the game screen comes up; nothing waits for it.
  machine.print(kit::MouseReset(machine) == -1 ? "Mouse found and initialized" : "Mouse not found");
  kit::MouseShow(machine);
  LevelHeader& header = state.level.header;
  header.tiboColor = 7;
  header.gravity = 1;
  machine.setGameScreen();
  header.width = 200;
  header.height = 75;
  const std::string name = levelNameFromCommandTail(commandTail);
  if (!name.empty()) {
    state.fileName = name;
    loadLevelFile(machine, state, name);
  }
  return runMainLoop(machine, state);
}

int runTiboEdit(kit::Machine& machine, const std::string& commandTail) {
  EditorState state;
  return runTiboEdit(machine, commandTail, state);
}

}  // namespace tibo::editor
