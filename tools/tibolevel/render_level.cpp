#include "tools/tibolevel/render_level.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "files/failure.h"
#include "game/game.h"
#include "game/world_render.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "routines/draw.h"

namespace tibo::tibolevel {

namespace {

// The game draws on a 640 x 200 page. The level is drawn page by page with the camera moved on,
// and only the inner part of each page is kept: a warp or Tibo whose fill starts off a page would
// be left unfilled there, and the margins are wider than either.
constexpr int MarginX = 48;
constexpr int MarginY = 32;
constexpr int StepX = pc::GameWidth - 2 * MarginX;
constexpr int StepY = pc::GameHeight - 2 * MarginY;
constexpr int LargestSide = 16384;
// Far above LargestSide yet within an int, so a capped text edge still converts without overflow
// and still gets the level refused.
constexpr int64_t FarRight = int64_t{1} << 24;
constexpr int DestinationColour = 13;
constexpr int WarpNumberColour = 15;

// Both edges belong to the box, so its width is right - left + 1. It only ever grows, and corners
// may be given in either order.
struct Box {
  int left, top, right, bottom;  // inclusive
  void include(int x1, int y1, int x2, int y2) {
    left = std::min({left, x1, x2});
    top = std::min({top, y1, y2});
    right = std::max({right, x1, x2});
    bottom = std::max({bottom, y1, y2});
  }
};

Box extentOf(const Level& level) {
  const LevelHeader& h = level.header;
  // Starting from the border means the picture covers the level's full area even when its objects
  // fill little of it.
  Box box{0, 0, h.width, h.height};
  box.include(h.goalX, h.goalY, h.goalX + 100, h.goalY + 30);
  box.include(h.startX - 35, h.startY - 10, h.startX + 35, h.startY + 10);
  for (int i = 0; i < inUse(h.wallCount); ++i) {
    const Wall& w = level.walls[i];
    box.include(w.x1, w.y1, w.x2, w.y2);
  }
  for (int i = 0; i < inUse(h.platformCount); ++i) {
    const Platform& p = level.platforms[i];
    box.include(p.x1, p.y1, p.x2, p.y2);
  }
  for (int i = 0; i < inUse(h.warpCount); ++i) {
    const Warp& w = level.warps[i];
    // Reaches 40 to the right because the warp's number is drawn there, starting at x + 14.
    box.include(w.x - 10, w.y - 10, w.x + 40, w.y + 10);
    box.include(w.destX - 10, w.destY - 10, w.destX + 40, w.destY + 10);
  }
  for (int i = 0; i < inUse(h.textCount); ++i) {
    const LevelText& t = level.texts[i];
    // Reckoned in 64 bits and capped beyond the largest picture, which then refuses the level.
    const int64_t right = t.x + 8 * static_cast<int64_t>(t.text.size());
    box.include(t.x, t.y, static_cast<int>(std::min<int64_t>(right, FarRight)), t.y + 8);
  }
  return box;
}

// One page of the level with the camera at (cameraX, cameraY), in the frame's drawing order.
void drawPage(game::Game& game, int cameraX, int cameraY) {
  pc::Machine& machine = game.machine;
  const Level& level = game.level;
  const LevelHeader& h = level.header;
  game.state.cameraX = static_cast<int16_t>(cameraX);
  game.state.cameraY = static_cast<int16_t>(cameraY);
  machine.clear();
  game::drawTiboFirstPass(game);
  game::drawLevelBorder(game);
  for (int i = 0; i < inUse(h.warpCount); ++i) {
    const Warp& w = level.warps[i];
    game::drawWarp(game, w);
    machine.circle(w.destX - cameraX, w.destY - cameraY, 4, DestinationColour);
    const std::string number = std::to_string(i + 1);
    routines::DrawText(machine, number, w.x + 14 - cameraX, w.y - 4 - cameraY, WarpNumberColour);
    routines::DrawText(machine, number, w.destX + 8 - cameraX, w.destY - 4 - cameraY,
                       DestinationColour);
  }
  for (int i = 0; i < inUse(h.textCount); ++i) game::drawLevelText(game, level.texts[i]);
  for (int i = 0; i < inUse(h.platformCount); ++i) game::drawPlatform(game, level.platforms[i]);
  for (int i = 0; i < inUse(h.wallCount); ++i) game::drawWall(game, level.walls[i]);
  game::drawGoal(game);
}

}  // namespace

LevelPicture renderLevel(const Level& level) {
  const Box box = extentOf(level);
  LevelPicture picture;
  picture.left = box.left;
  picture.top = box.top;
  picture.width = box.right - box.left + 1;
  picture.height = box.bottom - box.top + 1;
  if (picture.width > LargestSide || picture.height > LargestSide) {
    throw files::Failure(files::error_number::IllegalFunctionCall,
                         "the level's picture would be " + std::to_string(picture.width) + " x " +
                             std::to_string(picture.height) + " pixels, more than " +
                             std::to_string(LargestSide) + " either way");
  }
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);

  platform::HeadlessBackend backend;
  pc::Machine machine(backend);
  machine.setGameScreen();
  game::Game game(machine);
  game.level = level;
  game.state.tiboX = level.header.startX;
  game.state.tiboY = level.header.startY;
  game.state.facing = 1;
  game.state.walkFrame = 2;

  for (int top = box.top; top <= box.bottom; top += StepY) {
    for (int left = box.left; left <= box.right; left += StepX) {
      drawPage(game, left - MarginX, top - MarginY);
      const uint8_t* page = machine.drawingPage();
      const int columns = std::min(StepX, box.right - left + 1);
      const int rows = std::min(StepY, box.bottom - top + 1);
      for (int row = 0; row < rows; ++row) {
        const uint8_t* from = page + static_cast<size_t>(row + MarginY) * pc::GameWidth + MarginX;
        uint8_t* to = picture.pixels.data() +
                      static_cast<size_t>(top - box.top + row) * picture.width + (left - box.left);
        std::memcpy(to, from, static_cast<size_t>(columns));
      }
    }
  }
  return picture;
}

}  // namespace tibo::tibolevel
