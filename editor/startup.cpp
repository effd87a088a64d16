#include <cstddef>
#include <ctime>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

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

// --recover: the newest copy of an earlier run that reads.
void recoverOnRequest(pc::Machine& machine, EditorState& state) {
  if (state.recovery.folder.empty()) return;  // already said why there is none
  const std::vector<EarlierCopy> copies = earlierRecoveryCopies(state);
  if (copies.empty()) {
    std::cerr << "tiboedit: no recovery copy in " << state.recovery.folder << "\n";
    return;
  }
  if (recoverNewestCopy(state, copies)) returnToEditor(machine, state);
}

// On the prompt screen, until Y or N is pressed.
bool askToRecover(pc::Machine& machine, const EarlierCopy& newest, std::size_t count) {
  enterPromptScreen(machine);
  const std::string found = count == 1 ? std::string("1 copy") : std::to_string(count) + " copies";
  // Broken between words: "(2 copies)" would not fit the first row.
  machine.print("Unsaved level from " + clockTime(newest.modified) + " found");
  machine.print("(" + found + "). Recover it? (Y/N)");
  for (;;) {
    const std::string key = machine.inkey();
    if (key == "y" || key == "Y") return true;
    if (key == "n" || key == "N") return false;
    machine.present();
  }
}

// A start without --recover that finds the work of an earlier run asks whether to take it up; a
// start that finds none asks nothing.
void offerEarlierCopies(pc::Machine& machine, EditorState& state) {
#ifdef __EMSCRIPTEN__
  // The page offers the browser's copy with a button of its own.
  return;
#endif
  const std::vector<EarlierCopy> copies = earlierRecoveryCopies(state);
  if (copies.empty()) return;
  if (askToRecover(machine, copies.front(), copies.size())) recoverNewestCopy(state, copies);
  returnToEditor(machine, state);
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
  removeOldRecoveryCopies(state, std::time(nullptr));
  sayKeptBeforeSaveCopies(state);
  if (start.recover) {
    recoverOnRequest(machine, state);
  } else {
    offerEarlierCopies(machine, state);
  }
  state.history = EditHistory(state.level, state.levelFile);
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
