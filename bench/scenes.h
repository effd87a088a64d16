#pragma once

#include <string>

#include "editor/editor_state.h"
#include "game/game.h"
#include "pc/machine.h"

namespace tibo::bench {

// The screens the figures are taken of. Each runs until the backend ends the program (it throws
// pc::ProgramEnd, which passes through).

// The game's real frame loop on a level file, from level entry on, as after start-up.
void playLevelFile(game::Game& game, const std::string& path);

// tibo2 from start-up with an empty command line: the title menu.
void runTitleMenu(game::Game& game);

// tiboedit's main loop on a level file, loaded as at start-up.
void editLevelFile(pc::Machine& machine, editor::EditorState& state, const std::string& path);

// tiboedit's overview (Tab) of a level file, loaded as at start-up.
void overviewOfLevelFile(pc::Machine& machine, editor::EditorState& state, const std::string& path);

}  // namespace tibo::bench
