#include <exception>
#include <iostream>

#include "editor/editor_state.h"
#include "editor/level_commands.h"
#include "editor/main_loop.h"
#include "editor/questions.h"
#include "editor/recovery_copy.h"
#include "editor/tiboedit.h"
#include "routines/command_tail.h"
#include "routines/mouse.h"

namespace tibo::editor {

namespace {

void recoverNewestCopy(pc::Machine& machine, EditorState& state) {
  if (state.recovery.folder.empty()) return;  // already said why there is none
  const std::string newest = newestRecoveryCopy(state.recovery.folder);
  if (newest.empty()) {
    std::cerr << "tiboedit: no recovery copy in " << state.recovery.folder << "\n";
    return;
  }
  if (adoptNewestRecoveryCopy(state, newest)) returnToEditor(machine, state);
}

// A failure that nothing caught ends the editor: the history goes first, so that the memory it
// held is there for bringing the recovery copy up to date.
void keepWorkOfFailedRun(EditorState& state) {
  state.history = EditHistory{};
  try {
    finishRecoveryCopy(state);
  } catch (const std::exception&) {
    // The failure that ends the run is the one to tell.
  }
}

}  // namespace

int runTiboEdit(pc::Machine& machine, const EditorStart& start, EditorState& state) {
  machine.setMouseRoutine(routines::BuildMouseRoutine());
  machine.clear();
  // The message vanishes at once when the game screen comes up; nothing waits for it.
  machine.print(routines::MouseReset(machine) == -1 ? "Mouse found and initialized"
                                                    : "Mouse not found");
  routines::MouseShow(machine);
  LevelHeader& header = state.level.header;
  header.tiboColor = 7;
  header.gravity = 1;
  machine.setGameScreen();
  header.width = 200;
  header.height = 75;
  state.savedLevel = state.level;
  const std::string name = routines::levelNameFromCommandTail(start.commandTail);
  if (!name.empty()) {
    state.fileName = name;
    loadLevelFile(machine, state, name);
  }
  prepareRecovery(state);
  if (start.recover) recoverNewestCopy(machine, state);
  state.history = EditHistory(state.level);
  try {
    const int status = runMainLoop(machine, state);
    finishRecoveryCopy(state);
    return status;
  } catch (const pc::ProgramEnd&) {
    finishRecoveryCopy(state);
    throw;
  } catch (const std::exception&) {
    keepWorkOfFailedRun(state);
    throw;
  }
}

int runTiboEdit(pc::Machine& machine, const std::string& commandTail, EditorState& state) {
  return runTiboEdit(machine, EditorStart{commandTail}, state);
}

int runTiboEdit(pc::Machine& machine, const std::string& commandTail) {
  EditorState state;
  return runTiboEdit(machine, commandTail, state);
}

}  // namespace tibo::editor
