#include "editor/play_test.h"

#include "editor/editor_state.h"
#include "editor/questions.h"
#include "game/screens.h"
#include "pc/machine.h"

namespace tibo::editor {

namespace {

void play(pc::Machine& machine, const EditorState& state, const Level& level) {
  game::Game game(machine);
  game.level = level;
  game::playSingleLevel(game);
  machine.keyboard().clear();
  returnToEditor(machine, state);
}

}  // namespace

void runPlayTest(pc::Machine& machine, EditorState& state) {
  play(machine, state, state.level);
}

void runPlayTestFrom(pc::Machine& machine, EditorState& state, int16_t startX, int16_t startY) {
  Level level = state.level;
  level.header.startX = startX;
  level.header.startY = startY;
  play(machine, state, level);
}

}  // namespace tibo::editor
