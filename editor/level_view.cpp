#include "editor/level_view.h"

#include <algorithm>
#include <string>

#include "editor/display_rules.h"
#include "editor/editor_state.h"
#include "pc/machine.h"
#include "routines/draw.h"

namespace tibo::editor {

namespace {

// A white label with a grey shadow up and to the left, just above the level's top-left corner.
void drawSizeLabel(pc::Machine& machine, const EditorState& state) {
  const LevelHeader& header = state.level.header;
  const std::string label = numberText(header.width) + ", " + numberText(header.height);
  routines::DrawText(machine, label, -state.scrollX - 1, -state.scrollY - 11, 7);
  routines::DrawText(machine, label, -state.scrollX, -state.scrollY - 10, 15);
}

void drawLevelFrame(pc::Machine& machine, const EditorState& state) {
  const LevelHeader& header = state.level.header;
  const int left = -state.scrollX;
  const int top = -state.scrollY;
  const int right = header.width - state.scrollX;
  const int bottom = header.height - state.scrollY;
  machine.box(left + 1, top + 1, right - 1, bottom - 1, 7);
  machine.box(left, top, right, bottom, 15);
}

void drawWarps(pc::Machine& machine, const EditorState& state) {
  for (int i = 1; i <= inUse(state.level.header.warpCount); ++i) {
    const Warp& warp = state.level.warps[i - 1];
    const std::string number = numberText(i);
    const int x = warp.x - state.scrollX;
    const int y = warp.y - state.scrollY;
    routines::DrawWarp(machine, x, y);
    routines::DrawText(machine, number, x - 12, y - 4, 15);
    const int destX = warp.destX - state.scrollX;
    const int destY = warp.destY - state.scrollY;
    machine.circle(destX, destY, 10, 3);
    machine.fill(destX, destY, 3);
    routines::DrawText(machine, number, destX - 12, destY - 4, 15);
  }
}

void drawTexts(pc::Machine& machine, const EditorState& state) {
  for (int i = 1; i <= inUse(state.level.header.textCount); ++i) {
    const LevelText& text = state.level.texts[i - 1];
    routines::DrawText(machine, text.text, text.x - state.scrollX, text.y - state.scrollY,
                       drawnColour(text.color));
  }
}

template <typename Rectangle, typename Draw>
void drawRectangles(pc::Machine& machine, const EditorState& state,
                    const std::array<Rectangle, MaxObjectsPerKind>& table, int count, Draw draw) {
  for (int i = 1; i <= inUse(count); ++i) {
    const Rectangle& r = table[i - 1];
    draw(machine, r.x1 - state.scrollX, r.y1 - state.scrollY, r.x2 - state.scrollX,
         r.y2 - state.scrollY);
  }
}

// Points joined by lines; a route of one point is a dot.
void drawJoined(pc::Machine& machine, const EditorState& state,
                const std::vector<RoutePoint>& points, int colour) {
  if (points.empty()) return;
  const auto x = [&](const RoutePoint& p) { return p.x - state.scrollX; };
  const auto y = [&](const RoutePoint& p) { return p.y - state.scrollY; };
  machine.pixel(x(points.front()), y(points.front()), colour);
  for (size_t i = 1; i < points.size(); ++i) {
    machine.line(x(points[i - 1]), y(points[i - 1]), x(points[i]), y(points[i]), colour);
  }
}

}  // namespace

void drawLevelView(pc::Machine& machine, const EditorState& state) {
  drawSizeLabel(machine, state);
  drawLevelFrame(machine, state);
  drawWarps(machine, state);
  drawTexts(machine, state);
  drawRectangles(machine, state, state.level.platforms, state.level.header.platformCount,
                 routines::DrawPlatform);
  drawRectangles(machine, state, state.level.walls, state.level.header.wallCount,
                 routines::DrawWall);
}

void drawCheckFindings(pc::Machine& machine, const EditorState& state) {
  constexpr int OutlineColour = 12;
  constexpr int Margin = 2;
  for (const LevelBox& box : state.passThrough) {
    machine.box(std::min(box.x1, box.x2) - Margin - state.scrollX,
                std::min(box.y1, box.y2) - Margin - state.scrollY,
                std::max(box.x1, box.x2) + Margin - state.scrollX,
                std::max(box.y1, box.y2) + Margin - state.scrollY, OutlineColour);
  }
  constexpr int RouteColour = 14;
  constexpr int HardestColour = 12;
  drawJoined(machine, state, state.route, RouteColour);
  drawJoined(machine, state, state.hardestSegment, HardestColour);
  if (!state.hardestSegment.empty()) {
    const RoutePoint& start = state.hardestSegment.front();
    // Wider than the start marker, which a route may begin under.
    machine.circle(start.x - state.scrollX, start.y - state.scrollY, 9, HardestColour);
  }
}

}  // namespace tibo::editor
