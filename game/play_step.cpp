#include "game/play_step.h"

#include <algorithm>

#include "game/collisions.h"
#include "game/hidden_modes.h"
#include "game/hud.h"
#include "game/int16_math.h"
#include "game/movement.h"
#include "game/world_render.h"
#include "kit/keyboard.h"

namespace tibo::game {

namespace {

// Entries 1..count of a table; a count of 0 or less means none.
int entriesInUse(int16_t count) {
  return std::clamp<int>(count, 0, MaxObjectsPerKind);
}

// The camera puts Tibo's reference point in the middle of the 640 x 200 screen.
void placeCamera(GameState& state) {
  state.cameraX = toInt16(state.tiboX - 320);
  state.cameraY = toInt16(state.tiboY - 100);
}

void advanceBlinkPhase(GameState& state) {
  if (state.supertiboMode != 1) return;
  state.blinkPhase += 1;
  if (state.blinkPhase == 2) state.blinkPhase = 0;
}

template <bool Draw>
PlayOutcome runWorld(Game& game) {
  GameState& state = game.state;
  Level& level = game.level;
  const LevelHeader& header = level.header;
  const std::string& key = state.frameKey;

  moveTibo(state, level, key);
  runCodeMachines(state, level, key);
  clampToLevelEdges(state, header);
  if (state.lives < 0) return PlayOutcome::GameOver;
  placeCamera(state);

  if constexpr (Draw) {
    drawTiboFirstPass(game);
    drawLevelBorder(game);
  }
  for (int i = 0; i < entriesInUse(header.warpCount); ++i) {
    if constexpr (Draw) drawWarp(game, level.warps[i]);
    testWarp(state, level.warps[i]);
  }
  if constexpr (Draw) {
    for (int i = 0; i < entriesInUse(header.textCount); ++i) drawLevelText(game, level.texts[i]);
  }
  for (int i = 0; i < entriesInUse(header.platformCount); ++i) {
    if constexpr (Draw) drawPlatform(game, level.platforms[i]);
    testPlatform(state, level.platforms[i]);
  }
  for (int i = 0; i < entriesInUse(header.wallCount); ++i) {
    if constexpr (Draw) drawWall(game, level.walls[i]);
    testWall(state, level.walls[i]);
  }
  if constexpr (Draw) drawGoal(game);
  testGoal(state, header);
  if (state.goalReached == 1) return PlayOutcome::GoalReached;

  if constexpr (Draw) {
    drawSecondTibo(game);
    drawHud(game.machine, state);
  } else {
    advanceBlinkPhase(state);
  }
  if (key == kit::KeyEsc) return PlayOutcome::Escape;
  if (state.tiboY > header.height && state.godMode != 1) return PlayOutcome::Fell;
  godFloor(state, level, key);
  return PlayOutcome::Continue;
}

}  // namespace

PlayOutcome playStep(Game& game, Drawing drawing) {
  return drawing == Drawing::On ? runWorld<true>(game) : runWorld<false>(game);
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
