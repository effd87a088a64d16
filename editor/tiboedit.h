#pragma once

#include <string>
#include <string_view>

#include "editor/editor_state.h"
#include "pc/machine.h"
#include "routines/command_tail.h"

namespace tibo::editor {

// The whole editor: start-up, the command-line load, then the main loop until Quit (answers 0).
// Closing the window ends it by kit::ProgramEnd, which passes through.
int runTiboEdit(kit::Machine& machine, const std::string& commandTail);
// The program: Load looks for levels in `levelFolders` after the current directory.
int runTiboEdit(kit::Machine& machine, const std::string& commandTail,
                const LevelFolders& levelFolders);
// The same on a state made by the caller, who can look at it while and after it runs.
int runTiboEdit(kit::Machine& machine, const std::string& commandTail, EditorState& state);

// The level file named by a command tail, read as the game reads its own.
using kit::levelNameFromCommandTail;

}  // namespace tibo::editor
