#pragma once

#include <string>
#include <string_view>

#include "editor/editor_state.h"
#include "pc/machine.h"

namespace tibo::editor {

// How a run starts: the command tail names a level file to load; `recover` (--recover) loads the
// newest recovery copy instead, with its changes still unsaved.
struct EditorStart {
  std::string commandTail;
  bool recover = false;
};

inline constexpr std::string_view RecoverFlag = "--recover";

// The whole editor: start-up, the command-line load, then the main loop until Quit (answers 0).
// Closing the window ends it by pc::ProgramEnd, which passes through, as does any failure that
// nothing else caught (out of memory among them); the recovery copy is brought up to date first.
int runTiboEdit(pc::Machine& machine, const std::string& commandTail);
// The same on a state made by the caller, who can look at it while and after it runs. A recovery
// folder set in the state is used instead of the player's, and Load searches the state's level
// folders after the current directory.
int runTiboEdit(pc::Machine& machine, const std::string& commandTail, EditorState& state);
int runTiboEdit(pc::Machine& machine, const EditorStart& start, EditorState& state);

}  // namespace tibo::editor
