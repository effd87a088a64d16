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

void tiboFirstPassUnseen(Game& game) {
  if (firstPassDrawn(game.state)) refuseUndrawableColour(firstPassColour(game));
}

// A text without characters draws nothing, so its colour is never used.
void levelTextUnseen(const LevelText& text) {
  if (!text.text.empty()) refuseUndrawableColour(text.color);
}

// The random-colour overlay of a platform or wall: a fill colour, then an outline colour.
void overlayUnseen(Game& game) {
  if (game.state.randomColourMode != 1) return;
  randomColour(game.machine);
  randomColour(game.machine);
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

  // When drawing, the frame loop sets the random background before it clears the page.
  if constexpr (!Draw) randomBackground(game);
  moveTibo(state, level, key);
  runCodeMachines(state, level, key);
  clampToLevelEdges(state, header);
  if (state.lives < 0) return PlayOutcome::GameOver;
  placeCamera(state);

  if constexpr (Draw) {
    drawTiboFirstPass(game);
    drawLevelBorder(game);
  } else {
    tiboFirstPassUnseen(game);
  }
  for (int i = 0; i < inUse(header.warpCount); ++i) {
    if constexpr (Draw) drawWarp(game, level.warps[i]);
    testWarp(state, level.warps[i]);
  }
  for (int i = 0; i < inUse(header.textCount); ++i) {
    if constexpr (Draw) {
      drawLevelText(game, level.texts[i]);
    } else {
      levelTextUnseen(level.texts[i]);
    }
  }
  for (int i = 0; i < inUse(header.platformCount); ++i) {
    if constexpr (Draw) {
      drawPlatform(game, level.platforms[i]);
    } else {
      overlayUnseen(game);
    }
    testPlatform(state, level.platforms[i]);
  }
  for (int i = 0; i < inUse(header.wallCount); ++i) {
    if constexpr (Draw) {
      drawWall(game, level.walls[i]);
    } else {
      overlayUnseen(game);
    }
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
  if (key == pc::KeyEsc) return PlayOutcome::Escape;
  const bool fell = state.tiboY > header.height && state.godMode != 1;
  if (fell) {
    if constexpr (Draw) {
      loseLife(game);
    } else {
      respawnAfterFall(state, level);
    }
  }
  godFloor(state, level, key);
  return fell ? PlayOutcome::Fell : PlayOutcome::Continue;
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
