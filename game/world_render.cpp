#include "game/world_render.h"

#include "game/hidden_modes.h"
#include "routines/draw.h"

namespace tibo::game {

namespace {

int screenX(const Game& game, int levelX) {
  // With tiboX 400 the camera is at 80, so a level x of 400 lands on 320, the middle of the
  // screen.
  return levelX - game.state.cameraX;
}
int screenY(const Game& game, int levelY) {
  return levelY - game.state.cameraY;
}

// A platform or wall picture on the shifted corners, then the random-colour overlay on them.
void drawRectangle(Game& game, int x1, int y1, int x2, int y2,
                   void (*draw)(pc::Machine&, int, int, int, int)) {
  const int left = screenX(game, x1);
  const int top = screenY(game, y1);
  const int right = screenX(game, x2);
  const int bottom = screenY(game, y2);
  draw(game.machine, left, top, right, bottom);
  randomOverlay(game, left, top, right, bottom);
}

}  // namespace

void drawTiboFirstPass(Game& game) {
  const GameState& state = game.state;
  if (!firstPassDrawn(state)) return;
  const int colour = firstPassColour(game);
  routines::DrawTibo(game.machine, screenX(game, state.tiboX), screenY(game, state.tiboY),
                     state.facing, state.walkFrame, colour, routines::Legs::Game);
}

void drawLevelBorder(Game& game) {
  const LevelHeader& header = game.level.header;
  // Two nested boxes: in a level of 640 by 200 the inner runs from 1,1 to 639,199 and the outer
  // from 0,0 to 640,200.
  game.machine.box(screenX(game, 1), screenY(game, 1), screenX(game, header.width - 1),
                   screenY(game, header.height - 1), 7);
  game.machine.box(screenX(game, 0), screenY(game, 0), screenX(game, header.width),
                   screenY(game, header.height), 15);
}

void drawWarp(Game& game, const Warp& warp) {
  routines::DrawWarp(game.machine, screenX(game, warp.x), screenY(game, warp.y));
}

void drawLevelText(Game& game, const LevelText& text) {
  routines::DrawText(game.machine, text.text, screenX(game, text.x), screenY(game, text.y),
                     text.color);
}

void drawPlatform(Game& game, const Platform& platform) {
  drawRectangle(game, platform.x1, platform.y1, platform.x2, platform.y2, routines::DrawPlatform);
}

void drawWall(Game& game, const Wall& wall) {
  drawRectangle(game, wall.x1, wall.y1, wall.x2, wall.y2, routines::DrawWall);
}

void drawGoal(Game& game) {
  const LevelHeader& header = game.level.header;
  routines::DrawGoal(game.machine, static_cast<float>(screenX(game, header.goalX)),
                     static_cast<float>(screenY(game, header.goalY)));
}

}  // namespace tibo::game
