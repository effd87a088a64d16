#include "game/play_step.h"

#include <algorithm>

#include "game/collisions.h"
#include "game/hidden_modes.h"
#include "game/hud.h"
#include "game/int16_math.h"
#include "game/level_flow.h"
#include "game/movement.h"
#include "game/respawn.h"
#include "game/world_render.h"
#include "pc/colour.h"
#include "pc/keyboard.h"

namespace tibo::game {

namespace {

// The camera puts Tibo's reference point in the middle of the 640 x 200 screen.
void placeCamera(GameState& state) {
  state.cameraX = toInt16(state.tiboX - 320);
  state.cameraY = toInt16(state.tiboY - 100);
}

// --- What the drawing does to the state besides pixels, for a frame that is not drawn: the
// random colours it draws and the failure of a colour the display refuses (below -1).

void refuseUndrawableColour(int colour) {
  pc::drawColour(colour);
}

// A frame drawn on the machine's page, in the frame loop's order.
struct DrawnFrame {
  Game& game;

  // The frame loop has set the random background before it cleared the page.
  void background() {}
  void tiboAndBorder() {
    drawTiboFirstPass(game);
    drawLevelBorder(game);
  }
  void warp(const Warp& warp) { drawWarp(game, warp); }
  void text(const LevelText& text) { drawLevelText(game, text); }
  void platform(const Platform& platform) { drawPlatform(game, platform); }
  void wall(const Wall& wall) { drawWall(game, wall); }
  void goal() { drawGoal(game); }
  void secondTiboAndHud() {
    drawSecondTibo(game);
    drawHud(game.machine, game.state);
  }
  void fell() { loseLife(game); }
};

// A frame that draws nothing and leaves the state as a drawn one would: the random numbers in the
// same order, the colour failures at the same points. `machine`, when there is one, takes the
// random background as the frame loop would set it.
struct UnseenFrame {
  GameState& state;
  const Level& level;
  pc::Random24& random;
  pc::Machine* machine;

  void background() {
    if (state.randomColourMode != 1) return;
    const int colour = randomColour(random);
    if (machine != nullptr) machine->setBackground(colour);
  }
  void tiboAndBorder() {
    if (firstPassDrawn(state)) refuseUndrawableColour(firstPassColour(state, level, random));
  }
  void warp(const Warp&) {}
  // A text without characters draws nothing, so its colour is never used.
  void text(const LevelText& text) {
    if (!text.text.empty()) refuseUndrawableColour(text.color);
  }
  void platform(const Platform&) { overlay(); }
  void wall(const Wall&) { overlay(); }
  void goal() {}
  // The second Tibo's blink.
  void secondTiboAndHud() {
    if (state.supertiboMode != 1) return;
    state.blinkPhase += 1;
    if (state.blinkPhase == 2) state.blinkPhase = 0;
  }
  void fell() { respawnAfterFall(state, level); }

  // The random-colour overlay of a platform or wall: a fill colour, then an outline colour.
  void overlay() {
    if (state.randomColourMode != 1) return;
    randomColour(random);
    randomColour(random);
  }
};

template <typename Frame>
PlayOutcome runWorld(GameState& state, Level& level, Frame& frame) {
  const LevelHeader& header = level.header;
  const std::string& key = state.frameKey;

  frame.background();
  moveTibo(state, level, key);
  runCodeMachines(state, level, key);
  clampToLevelEdges(state, header);
  if (state.lives < 0) return PlayOutcome::GameOver;
  placeCamera(state);

  frame.tiboAndBorder();
  for (int i = 0; i < inUse(header.warpCount); ++i) {
    frame.warp(level.warps[i]);
    testWarp(state, level.warps[i]);
  }
  for (int i = 0; i < inUse(header.textCount); ++i) frame.text(level.texts[i]);
  for (int i = 0; i < inUse(header.platformCount); ++i) {
    frame.platform(level.platforms[i]);
    testPlatform(state, level.platforms[i]);
  }
  for (int i = 0; i < inUse(header.wallCount); ++i) {
    frame.wall(level.walls[i]);
    testWall(state, level.walls[i]);
  }
  frame.goal();
  testGoal(state, header);
  if (state.goalReached == 1) return PlayOutcome::GoalReached;

  frame.secondTiboAndHud();
  if (key == pc::KeyEsc) return PlayOutcome::Escape;
  const bool fell = state.tiboY > header.height && state.godMode != 1;
  if (fell) frame.fell();
  godFloor(state, level, key);
  return fell ? PlayOutcome::Fell : PlayOutcome::Continue;
}

}  // namespace

PlayOutcome playStep(Game& game, Drawing drawing) {
  if (drawing == Drawing::On) {
    DrawnFrame frame{game};
    return runWorld(game.state, game.level, frame);
  }
  UnseenFrame frame{game.state, game.level, game.machine.random(), &game.machine};
  return runWorld(game.state, game.level, frame);
}

PlayOutcome playStep(GameState& state, Level& level, pc::Random24& random) {
  UnseenFrame frame{state, level, random, nullptr};
  return runWorld(state, level, frame);
}

void placeTiboAtStart(GameState& state, const LevelHeader& header) {
  state.speedX = 0;
  state.speedY = 0;
  state.tiboX = header.startX;
  state.tiboY = header.startY;
  state.levelTime = 0;
  state.levelStartClock = 0;
  state.runStartClock = 0;
}

}  // namespace tibo::game
