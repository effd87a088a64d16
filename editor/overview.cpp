#include "editor/overview.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "editor/display_rules.h"
#include "editor/editor_state.h"
#include "editor/main_loop.h"
#include "editor/view_navigation.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "routines/draw.h"
#include "routines/mouse.h"

namespace tibo::editor {

namespace {

constexpr std::string_view Title = "Overview: click a place to go there, Tab or Esc returns";
constexpr int AreaLeft = 4;
constexpr int AreaTop = 14;
constexpr int AreaRight = pc::GameWidth - 5;
constexpr int AreaBottom = pc::GameHeight - 5;
constexpr int ViewColour = 14;
// Not the platforms' brown, so that the flag stands out among them.
constexpr int GoalColour = 2;

// Level pixels to screen pixels and back: the bounds of everything shown, scaled alike in both
// directions to fill the area, and centred in it.
class OverviewScale {
 public:
  explicit OverviewScale(const EditorState& state) {
    const Level& level = state.level;
    const LevelHeader& header = level.header;
    include(0, 0);
    include(header.width, header.height);
    include(header.startX, header.startY);
    include(header.goalX, header.goalY);
    include(header.goalX + 100, header.goalY + 30);
    include(state.scrollX, state.scrollY);
    include(state.scrollX + pc::GameWidth - 1, state.scrollY + pc::GameHeight - 1);
    for (int i = 0; i < inUse(header.wallCount); ++i) {
      include(level.walls[i].x1, level.walls[i].y1);
      include(level.walls[i].x2, level.walls[i].y2);
    }
    for (int i = 0; i < inUse(header.platformCount); ++i) {
      include(level.platforms[i].x1, level.platforms[i].y1);
      include(level.platforms[i].x2, level.platforms[i].y2);
    }
    for (int i = 0; i < inUse(header.warpCount); ++i) {
      include(level.warps[i].x, level.warps[i].y);
      include(level.warps[i].destX, level.warps[i].destY);
    }
    for (int i = 0; i < inUse(header.textCount); ++i) {
      include(level.texts[i].x, level.texts[i].y);
    }
    const double width = std::max(1L, maxX_ - minX_);
    const double height = std::max(1L, maxY_ - minY_);
    scale_ = std::min((AreaRight - AreaLeft) / width, (AreaBottom - AreaTop) / height);
    left_ = AreaLeft + ((AreaRight - AreaLeft) - width * scale_) / 2;
    top_ = AreaTop + ((AreaBottom - AreaTop) - height * scale_) / 2;
  }

  int x(long levelX) const {
    return static_cast<int>(std::lround(left_ + (levelX - minX_) * scale_));
  }
  int y(long levelY) const {
    return static_cast<int>(std::lround(top_ + (levelY - minY_) * scale_));
  }
  int length(long levelLength) const { return static_cast<int>(std::lround(levelLength * scale_)); }
  long levelX(int screenX) const { return std::lround(minX_ + (screenX - left_) / scale_); }
  long levelY(int screenY) const { return std::lround(minY_ + (screenY - top_) / scale_); }

 private:
  void include(long x, long y) {
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
  }

  long minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
  double scale_ = 1, left_ = 0, top_ = 0;
};

template <typename Rectangle>
void drawRectangles(pc::Machine& machine, const OverviewScale& at,
                    const std::array<Rectangle, MaxObjectsPerKind>& table, int count, int inside,
                    int outline) {
  for (int i = 0; i < inUse(count); ++i) {
    const Rectangle& r = table[i];
    const int x1 = at.x(r.x1), y1 = at.y(r.y1), x2 = at.x(r.x2), y2 = at.y(r.y2);
    machine.filledBox(x1, y1, x2, y2, inside);
    machine.box(x1, y1, x2, y2, outline);
  }
}

void drawSpot(pc::Machine& machine, int x, int y, int radius, int colour) {
  machine.filledBox(x - radius, y - radius, x + radius, y + radius, colour);
}

}  // namespace

void drawOverview(pc::Machine& machine, const EditorState& state) {
  const Level& level = state.level;
  const LevelHeader& header = level.header;
  const OverviewScale at(state);
  routines::DrawText(machine, Title, 4, 2, 15);
  machine.box(at.x(0), at.y(0), at.x(header.width), at.y(header.height), 15);
  for (int i = 0; i < inUse(header.warpCount); ++i) {
    const Warp& warp = level.warps[i];
    machine.line(at.x(warp.x), at.y(warp.y), at.x(warp.destX), at.y(warp.destY), 1, 0xCCCC);
    drawSpot(machine, at.x(warp.x), at.y(warp.y), 1, 9);
    drawSpot(machine, at.x(warp.destX), at.y(warp.destY), 1, 3);
  }
  for (int i = 0; i < inUse(header.textCount); ++i) {
    const LevelText& text = level.texts[i];
    const int x = at.x(text.x);
    const int y = at.y(text.y + 4);
    const int length = at.length(8 * static_cast<long>(text.text.size()));
    machine.line(x, y, x + std::max(length, 1) - 1, y, drawnColour(text.color));
  }
  drawRectangles(machine, at, level.platforms, header.platformCount, 6, 4);
  drawRectangles(machine, at, level.walls, header.wallCount, 8, 7);
  drawSpot(machine, at.x(header.startX), at.y(header.startY), 2, 5);
  const int goalX = at.x(header.goalX);
  const int goalY = at.y(header.goalY);
  machine.filledBox(goalX, goalY, std::max(at.x(header.goalX + 100), goalX + 2),
                    std::max(at.y(header.goalY + 10), goalY + 1), GoalColour);
  machine.line(goalX, goalY, goalX, std::max(at.y(header.goalY + 30), goalY + 3), 15);
  machine.box(at.x(state.scrollX), at.y(state.scrollY), at.x(state.scrollX + pc::GameWidth - 1),
              at.y(state.scrollY + pc::GameHeight - 1), ViewColour);
}

void runOverview(pc::Machine& machine, EditorState& state) {
  std::optional<routines::MouseState> pressedAt;
  for (;;) {
    machine.clear();
    const std::string key = machine.inkey();
    readMouse(machine, state);
    drawOverview(machine, state);
    const bool leave = key == pc::KeyTab || key == pc::KeyEsc;
    bool clicked = false;
    if (state.mouse.left != 0) {
      if (!pressedAt) pressedAt = state.mouse;
    } else if (pressedAt) {
      clicked = true;
    }
    state.mouse.x += 1;
    routines::DrawPointer(machine, state.mouse.x, state.mouse.y);
    machine.present();
    if (clicked) {
      const OverviewScale at(state);
      centreViewOn(state, static_cast<int>(at.levelX(pressedAt->x)),
                   static_cast<int>(at.levelY(pressedAt->y)));
      return;
    }
    if (leave) return;
  }
}

}  // namespace tibo::editor
