#include "editor/delete_object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

namespace tibo::editor {

namespace {

constexpr int RingRadiusX = 10;
constexpr int RingRadiusY = 4;  // (10 * 107 + 128) div 256: the game screen's circle aspect
constexpr int GlyphWidth = 8;

bool between(int value, int a, int b) {
  return value >= std::min(a, b) && value <= std::max(a, b);
}

template <typename Rectangle>
bool covers(const Rectangle& r, int x, int y) {
  return between(x, r.x1, r.x2) && between(y, r.y1, r.y2);
}

bool onRing(int centreX, int centreY, int x, int y) {
  const long dx = x - centreX;
  const long dy = y - centreY;
  return dx * dx * RingRadiusY * RingRadiusY + dy * dy * RingRadiusX * RingRadiusX <=
         static_cast<long>(RingRadiusX * RingRadiusX) * RingRadiusY * RingRadiusY;
}

bool covers(const Warp& warp, int x, int y) {
  return onRing(warp.x, warp.y, x, y) || onRing(warp.destX, warp.destY, x, y);
}

bool covers(const LevelText& text, int x, int y) {
  const long width = static_cast<long>(text.text.size()) * GlyphWidth;
  return width > 0 && x >= text.x + 2 && x <= text.x + 1 + width && y >= text.y + 1 &&
         y <= text.y + 8;
}

// Removes the last entry of the table in use that covers the point.
template <typename Entry>
bool deleteTopmost(std::array<Entry, MaxObjectsPerKind>& table, int16_t& count, int x, int y) {
  const int used = inUse(count);
  for (int i = used - 1; i >= 0; --i) {
    if (!covers(table[i], x, y)) continue;
    std::move(table.begin() + i + 1, table.begin() + used, table.begin() + i);
    table[used - 1] = Entry{};
    count = static_cast<int16_t>(used - 1);
    return true;
  }
  return false;
}

}  // namespace

bool deleteObjectAt(Level& level, int x, int y) {
  LevelHeader& header = level.header;
  return deleteTopmost(level.walls, header.wallCount, x, y) ||
         deleteTopmost(level.platforms, header.platformCount, x, y) ||
         deleteTopmost(level.texts, header.textCount, x, y) ||
         deleteTopmost(level.warps, header.warpCount, x, y);
}

}  // namespace tibo::editor
