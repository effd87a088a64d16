#include "editor/level_commands.h"

#include <iostream>
#include <utility>

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "editor/failure_report.h"
#include "editor/questions.h"
#include "editor/recovery_copy.h"
#include "editor/selection_edits.h"
#include "files/name_case.h"
#include "level/level_bytes.h"
#include "level/level_file.h"
#include "level/level_search.h"
#include "level/user_folders.h"
#include "pc/machine.h"

namespace tibo::editor {

void newLevel(pc::Machine& machine, EditorState& state) {
  setAsideRecoveryCopy(state);
  forgetSelection(state);
  LevelHeader& header = state.level.header;
  header.nextLevel.clear();
  header.warpCount = 0;
  header.platformCount = 0;
  header.wallCount = 0;
  header.textCount = 0;
  header.width = 200;
  header.height = 75;
  header.tiboColor = 7;
  header.backgroundColor = 0;
  machine.setBackground(0);
  // An emptied level holds no work to lose until it is changed.
  state.savedLevel = state.level;
  // Nor a file: Ctrl+S asks for one rather than replace the level New emptied.
  state.levelFile.clear();
}

void loadLevel(pc::Machine& machine, EditorState& state) {
  enterPromptScreen(machine);
  state.fileName = machine.inputText("Enter filename:");
  loadLevelFile(machine, state, state.fileName);
}

bool loadLevelFile(pc::Machine& machine, EditorState& state, const std::string& fileName) {
  return loadLevelFile(machine, state, fileName, readLevelFile);
}

bool loadLevelFile(pc::Machine& machine, EditorState& state, const std::string& fileName,
                   const LevelReader& read) {
  const bool wasRead = runReportingFailures(
      machine,
      [&] {
        // The reader overwrites as it goes, so it gets a copy: entries above the new counts keep
        // what they held, as they would when reading in place.
        Level copy = state.level;
        read(findLevelFileTelling(fileName, state.levelFolders, "tiboedit", std::cerr), copy);
        // The level's other copies (as saved, its undo step) are made, and the room to go on
        // with it is there, before anything changes: a level too large for the memory left is a
        // failure of the Load, not of the next change.
        Level saved = copy;
        requireWorkingRoom(copy);
        // A step that then finds no room leaves the level; the copy set aside holds it all the
        // same, and its next change starts a copy of its own.
        setAsideRecoveryCopy(state);
        state.history.noteChange(copy, fileName);
        forgetSelection(state);
        state.level = std::move(copy);
        state.savedLevel = std::move(saved);
        state.levelFile = fileName;
        state.message.clear();
        forgetCheckFindings(state);
      },
      [](const std::exception& failure) { return loadFailureMessage(failureNumberOf(failure)); });
  // Said now rather than at the first Save; the level stays loaded, to be mended.
  if (const auto object = wasRead ? unsavableObject(state.level) : std::nullopt) {
    reportMessage(machine, *object + " cannot be saved.");
  }
  returnToEditor(machine, state);
  return wasRead;
}

LevelWriter defaultLevelWriter() {
  return [](const std::string& fileName, const Level& level) {
    writeLevelFile(fileName, level, recoveryFolderIfAny());
  };
}

void saveLevel(pc::Machine& machine, EditorState& state) {
  saveLevel(machine, state, defaultLevelWriter());
}

namespace {

// Where a name as typed goes: relative to the current directory, in the case of the file it
// replaced.
std::string savedPlace(const std::string& fileName) {
  // A folder on the way that cannot be listed leaves the name as typed, which is where it went.
  const std::string place = files::resolveFileNameCase(fileName);
  if (place.starts_with('/') || place.starts_with("./") || place.starts_with("../")) return place;
  return "./" + place;
}

// Writes the level under the editor's file name; answers whether it was written. A failure is
// shown in plain words on the prompt screen, which stays up.
bool writeUnderFileName(pc::Machine& machine, EditorState& state, const LevelWriter& write) {
  const bool written = runReportingFailures(
      machine, [&] { write(state.fileName, state.level); },
      [&](const std::exception& failure) {
        // The screen has room for the cause only; the whole reason (a folder refused, where the
        // old contents of a file rewritten in place are kept) goes to standard error.
        std::cerr << "tiboedit: " << state.fileName << " not saved: " << failure.what() << "\n";
        return saveFailureMessage(failure, state.fileName);
      });
  if (!written) return false;
  state.savedLevel = state.level;
  state.history.renameFile(state.levelFile, state.fileName);
  state.levelFile = state.fileName;
  removeRecoveryCopy(state);
  // A next level answered here is a change of the level: its step is made now, so that the end of
  // the frame keeps the message.
  state.history.noteChange(state.level, state.levelFile);
  forgetCheckFindings(state);
  state.message = "Saved " + savedPlace(state.fileName);
  if (state.level.header.nextLevel.empty()) state.message += "; it has no next level";
  return true;
}

}  // namespace

void saveLevel(pc::Machine& machine, EditorState& state, const LevelWriter& write) {
  enterPromptScreen(machine);
  LevelHeader& header = state.level.header;
  const std::string nextLevelBefore = header.nextLevel;
  if (header.nextLevel.empty()) {
    header.nextLevel = readQuotableText(machine, "Enter next level filename(X for final level):");
  }
  state.fileName = machine.inputText("Enter filename:");
  if (!writeUnderFileName(machine, state, write)) header.nextLevel = nextLevelBefore;
  returnToEditor(machine, state);
}

void quickSave(pc::Machine& machine, EditorState& state) {
  quickSave(machine, state, defaultLevelWriter());
}

void quickSave(pc::Machine& machine, EditorState& state, const LevelWriter& write) {
  if (state.levelFile.empty()) return saveLevel(machine, state, write);
  state.fileName = state.levelFile;
  // Only a failure leaves the game screen, to say why.
  if (!writeUnderFileName(machine, state, write)) returnToEditor(machine, state);
}

}  // namespace tibo::editor
