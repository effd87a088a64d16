#include "editor/editor_state.h"
#include "editor/level_commands.h"
#include "editor/main_loop.h"
#include "editor/tiboedit.h"
#include "routines/command_tail.h"
#include "routines/mouse.h"

namespace tibo::editor {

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
  const std::string name = kit::levelNameFromCommandTail(commandTail);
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

int runTiboEdit(kit::Machine& machine, const std::string& commandTail,
                const LevelFolders& levelFolders) {
  EditorState state;
  state.levelFolders = levelFolders;
  return runTiboEdit(machine, commandTail, state);
}

}  // namespace tibo::editor
