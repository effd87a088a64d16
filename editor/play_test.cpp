#include "editor/play_test.h"

#include "editor/editor_state.h"
#include "editor/questions.h"
#include "game/screens.h"
#include "pc/machine.h"

namespace tibo::editor {

void runPlayTest(pc::Machine& machine, EditorState& state) {
  game::Game game(machine);
  game.level = state.level;
  game::playSingleLevel(game);
  machine.keyboard().clear();
  returnToEditor(machine, state);
}

}  // namespace tibo::editor
