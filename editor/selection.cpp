#include "editor/selection.h"

#include <algorithm>

namespace tibo::editor {

namespace {

constexpr int GlyphWidth = 8;

ObjectPoints onePoint(int16_t x, int16_t y) {
  return {x, y, x, y};
}

template <typename Rectangle>
ObjectPoints cornersOf(const Rectangle& r) {
  return {r.x1, r.y1, r.x2, r.y2};
}

template <typename Rectangle>
void setCorners(Rectangle& r, const ObjectPoints& points) {
  r = Rectangle{points.x1, points.y1, points.x2, points.y2};
}

int16_t clamped(long value) {
  return static_cast<int16_t>(std::clamp<long>(value, INT16_MIN, INT16_MAX));
}

ObjectPoints around(long x, long y, long radiusX, long radiusY) {
  return {clamped(x - radiusX), clamped(y - radiusY), clamped(x + radiusX), clamped(y + radiusY)};
}

}  // namespace

ObjectPoints pointsOf(const Level& level, ObjectRef ref) {
  const LevelHeader& header = level.header;
  switch (ref.kind) {
    case ObjectKind::Wall:
      return cornersOf(level.walls[ref.index]);
    case ObjectKind::Platform:
      return cornersOf(level.platforms[ref.index]);
    case ObjectKind::Text:
      return onePoint(level.texts[ref.index].x, level.texts[ref.index].y);
    case ObjectKind::WarpEntry:
      return onePoint(level.warps[ref.index].x, level.warps[ref.index].y);
    case ObjectKind::WarpDestination:
      return onePoint(level.warps[ref.index].destX, level.warps[ref.index].destY);
    case ObjectKind::Start:
      return onePoint(header.startX, header.startY);
    case ObjectKind::Goal:
      return onePoint(header.goalX, header.goalY);
  }
  return {};
}

void setPoints(Level& level, ObjectRef ref, const ObjectPoints& points) {
  LevelHeader& header = level.header;
  switch (ref.kind) {
    case ObjectKind::Wall:
      setCorners(level.walls[ref.index], points);
      break;
    case ObjectKind::Platform:
      setCorners(level.platforms[ref.index], points);
      break;
    case ObjectKind::Text:
      level.texts[ref.index].x = points.x1;
      level.texts[ref.index].y = points.y1;
      break;
    case ObjectKind::WarpEntry:
      level.warps[ref.index].x = points.x1;
      level.warps[ref.index].y = points.y1;
      break;
    case ObjectKind::WarpDestination:
      level.warps[ref.index].destX = points.x1;
      level.warps[ref.index].destY = points.y1;
      break;
    case ObjectKind::Start:
      header.startX = points.x1;
      header.startY = points.y1;
      break;
    case ObjectKind::Goal:
      header.goalX = points.x1;
      header.goalY = points.y1;
      break;
  }
}

ObjectPoints extentOf(const Level& level, ObjectRef ref) {
  const ObjectPoints p = pointsOf(level, ref);
  switch (ref.kind) {
    case ObjectKind::Wall:
    case ObjectKind::Platform:
      return {std::min(p.x1, p.x2), std::min(p.y1, p.y2), std::max(p.x1, p.x2),
              std::max(p.y1, p.y2)};
    case ObjectKind::Text: {
      const long width = static_cast<long>(level.texts[ref.index].text.size()) * GlyphWidth;
      return {p.x1, p.y1, clamped(p.x1 + 1 + width), clamped(p.y1 + 8)};
    }
    case ObjectKind::WarpEntry:
    case ObjectKind::WarpDestination:
      return around(p.x1, p.y1, 10, 4);
    case ObjectKind::Start:
      return around(p.x1, p.y1, 6, 3);
    case ObjectKind::Goal:
      return {p.x1, p.y1, clamped(p.x1 + 100L), clamped(p.y1 + 30L)};
  }
  return p;
}

}  // namespace tibo::editor
