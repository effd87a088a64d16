#include "editor/object_hits.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tibo::editor {

namespace {

constexpr int RingRadiusX = 10;
constexpr int RingRadiusY = 4;  // (10 * 107 + 128) div 256: the game screen's circle aspect
constexpr int MarkerRadiusX = 6;
constexpr int MarkerRadiusY = 3;  // (6 * 107 + 128) div 256
constexpr int GlyphWidth = 8;
constexpr int GoalWidth = 100;
constexpr int GoalBannerHeight = 10;
constexpr int GoalPoleWidth = 2;
constexpr int GoalPoleHeight = 30;

bool between(int value, int a, int b) {
  return value >= std::min(a, b) && value <= std::max(a, b);
}

template <typename Rectangle>
bool covers(const Rectangle& r, int x, int y) {
  return between(x, r.x1, r.x2) && between(y, r.y1, r.y2);
}

bool inEllipse(int centreX, int centreY, int radiusX, int radiusY, int x, int y) {
  const long dx = x - centreX;
  const long dy = y - centreY;
  return dx * dx * radiusY * radiusY + dy * dy * radiusX * radiusX <=
         static_cast<long>(radiusX * radiusX) * radiusY * radiusY;
}

bool onRing(int centreX, int centreY, int x, int y) {
  return inEllipse(centreX, centreY, RingRadiusX, RingRadiusY, x, y);
}

bool covers(const LevelText& text, int x, int y) {
  const long width = static_cast<long>(text.text.size()) * GlyphWidth;
  return width > 0 && x >= text.x + 2 && x <= text.x + 1 + width && y >= text.y + 1 &&
         y <= text.y + 8;
}

bool onGoal(const LevelHeader& header, int x, int y) {
  const int left = header.goalX;
  const int top = header.goalY;
  const bool banner = between(x, left, left + GoalWidth) && between(y, top, top + GoalBannerHeight);
  const bool pole = between(y, top, top + GoalPoleHeight) &&
                    (between(x, left, left + GoalPoleWidth) ||
                     between(x, left + GoalWidth - GoalPoleWidth, left + GoalWidth));
  return banner || pole;
}

// The last entry of the table in use that covers the point.
template <typename Entry>
std::optional<int> topmost(const std::array<Entry, MaxObjectsPerKind>& table, int count, int x,
                           int y) {
  for (int i = inUse(count) - 1; i >= 0; --i) {
    if (covers(table[i], x, y)) return i;
  }
  return std::nullopt;
}

std::optional<ObjectRef> topmostWarpRing(const Level& level, int x, int y) {
  for (int i = inUse(level.header.warpCount) - 1; i >= 0; --i) {
    const Warp& warp = level.warps[i];
    if (onRing(warp.x, warp.y, x, y)) return ObjectRef{ObjectKind::WarpEntry, i};
    if (onRing(warp.destX, warp.destY, x, y)) return ObjectRef{ObjectKind::WarpDestination, i};
  }
  return std::nullopt;
}

template <typename Entry>
void removeEntry(std::array<Entry, MaxObjectsPerKind>& table, int16_t& count, int index) {
  const int used = inUse(count);
  if (index < 0 || index >= used) return;
  std::move(table.begin() + index + 1, table.begin() + used, table.begin() + index);
  table[used - 1] = Entry{};
  count = static_cast<int16_t>(used - 1);
}

}  // namespace

std::optional<ObjectRef> objectAt(const Level& level, int x, int y, bool markers) {
  const LevelHeader& header = level.header;
  if (markers && onGoal(header, x, y)) return ObjectRef{ObjectKind::Goal, 0};
  if (markers && inEllipse(header.startX, header.startY, MarkerRadiusX, MarkerRadiusY, x, y)) {
    return ObjectRef{ObjectKind::Start, 0};
  }
  if (auto i = topmost(level.walls, header.wallCount, x, y)) return ObjectRef{ObjectKind::Wall, *i};
  if (auto i = topmost(level.platforms, header.platformCount, x, y)) {
    return ObjectRef{ObjectKind::Platform, *i};
  }
  if (auto i = topmost(level.texts, header.textCount, x, y)) return ObjectRef{ObjectKind::Text, *i};
  return topmostWarpRing(level, x, y);
}

bool objectExists(const Level& level, ObjectRef ref) {
  const LevelHeader& header = level.header;
  const auto inTable = [&](int count) { return ref.index >= 0 && ref.index < inUse(count); };
  switch (ref.kind) {
    case ObjectKind::Wall:
      return inTable(header.wallCount);
    case ObjectKind::Platform:
      return inTable(header.platformCount);
    case ObjectKind::Text:
      return inTable(header.textCount);
    case ObjectKind::WarpEntry:
    case ObjectKind::WarpDestination:
      return inTable(header.warpCount);
    case ObjectKind::Start:
    case ObjectKind::Goal:
      return true;
  }
  return false;
}

void removeObject(Level& level, ObjectRef ref) {
  LevelHeader& header = level.header;
  switch (ref.kind) {
    case ObjectKind::Wall:
      removeEntry(level.walls, header.wallCount, ref.index);
      break;
    case ObjectKind::Platform:
      removeEntry(level.platforms, header.platformCount, ref.index);
      break;
    case ObjectKind::Text:
      removeEntry(level.texts, header.textCount, ref.index);
      break;
    case ObjectKind::WarpEntry:
    case ObjectKind::WarpDestination:
      removeEntry(level.warps, header.warpCount, ref.index);
      break;
    case ObjectKind::Start:
    case ObjectKind::Goal:
      break;
  }
}

}  // namespace tibo::editor
