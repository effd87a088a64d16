#include "game/hidden_modes.h"

#include <array>
#include <cmath>
#include <string_view>

#include "pc/keyboard.h"
#include "routines/draw.h"

namespace tibo::game {

namespace {

// A typed code: its letters, the mode it toggles and the count of letters typed so far.
struct CodeMachine {
  std::string_view letters;
  int16_t GameState::*mode;
  int16_t GameState::*step;
};

constexpr std::array<CodeMachine, 4> CodeMachines{{
    {"GRAVYTRAINZ", &GameState::supertiboMode, &GameState::supertiboStep},
    {"RAINBOW", &GameState::randomColourMode, &GameState::randomColourStep},
    {"MONOTONE", &GameState::whiteTiboMode, &GameState::whiteTiboStep},
    {"NODEATH", &GameState::godMode, &GameState::godStep},
}};

// The gravity step of the Supertibo keys: the single-precision 0.1, added in double precision.
constexpr double GravityStep = static_cast<double>(0.1f);

void toggle(int16_t& flag) {
  flag += 1;
  if (flag == 2) flag = 0;
}

// Each letter test sees the step the test before it left, so a key equal to two consecutive
// letters advances over both; a key that does not fit leaves the step as it was.
void advance(GameState& state, const CodeMachine& code, const std::string& key) {
  int16_t& step = state.*code.step;
  const int last = static_cast<int>(code.letters.size()) - 1;
  for (int k = 0; k <= last; ++k) {
    if (step != k || key.size() != 1 || key[0] != code.letters[k]) continue;
    if (k < last) {
      step = static_cast<int16_t>(k + 1);
    } else {
      step = 0;
      toggle(state.*code.mode);
    }
  }
}

void supertiboKeys(GameState& state, Level& level, const std::string& key) {
  if (key == "+") level.header.gravity += GravityStep;
  if (key == "-") level.header.gravity += -GravityStep;
  if (key == "<" || key == ",") state.speedBonus -= 1;
  if (key == ">" || key == ".") state.speedBonus += 1;
  if (key == "w" || key == "W") toggle(state.noClipping);
}

}  // namespace

int randomBelow(pc::Random24& random, int n) {
  return static_cast<int>(std::floor(random.next() * static_cast<float>(n)));
}

void randomBackground(Game& game) {
  if (game.state.randomColourMode == 1) game.machine.setBackground(randomColour(game.machine));
}

void runCodeMachines(GameState& state, Level& level, const std::string& key) {
  if (!key.empty()) {
    for (const CodeMachine& code : CodeMachines) advance(state, code, key);
  }
  if (state.supertiboMode == 1) supertiboKeys(state, level, key);
}

int firstPassColour(const GameState& state, const Level& level, pc::Random24& random) {
  if (state.randomColourMode == 1) {
    return state.whiteTiboMode == 1 ? -1 : randomColour(random);
  }
  if (state.whiteTiboMode == 1) return 15;
  return level.header.tiboColor;
}

void randomOverlay(Game& game, int x1, int y1, int x2, int y2) {
  if (game.state.randomColourMode != 1) return;
  const int fillColour = randomColour(game.machine);
  game.machine.filledBox(x1, y1, x2, y2, fillColour);
  const int outlineColour = randomColour(game.machine);
  game.machine.box(x1, y1, x2, y2, outlineColour);
}

void drawSecondTibo(Game& game) {
  GameState& state = game.state;
  if (state.supertiboMode != 1) return;
  const int colour = state.blinkPhase == 0 ? 4 : 14;
  toggle(state.blinkPhase);
  routines::DrawTibo(game.machine, state.tiboX - state.cameraX, state.tiboY - state.cameraY,
                     state.facing, state.walkFrame, colour, routines::Legs::Game);
}

void godFloor(GameState& state, const Level& level, const std::string& key) {
  if (state.godMode != 1) return;
  const int floorY = level.header.height - 10;
  if (state.tiboY >= floorY) state.tiboY = static_cast<int16_t>(floorY);
  if (state.tiboY >= floorY && key == pc::KeyUp) state.speedY = -20;
}

}  // namespace tibo::game
