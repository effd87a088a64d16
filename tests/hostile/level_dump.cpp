#include "tests/hostile/level_dump.h"

#include <algorithm>
#include <sstream>

namespace tibo::hostile {
namespace {

// Entries 1..`count` of the table, each on a line of its own after its number.
template <typename Entry, typename Write>
void dumpTable(std::ostringstream& out, const char* kind,
               const std::array<Entry, MaxObjectsPerKind>& table, int count, Write write) {
  for (int i = 0; i < inUse(count); ++i) {
    out << kind << ' ' << i + 1 << '=';
    write(table[i]);
    out << '\n';
  }
}

std::string dump(const Level& level, bool aboveTheCounts) {
  std::ostringstream out;
  const LevelHeader& h = level.header;
  // The counts are written unclamped, so levels with counts of -5 and 0 differ here even though
  // neither lists an entry.
  out << "size=" << h.width << ',' << h.height << " goal=" << h.goalX << ',' << h.goalY
      << " start=" << h.startX << ',' << h.startY << " colours=" << h.tiboColor << ','
      << h.backgroundColor << " next=" << h.nextLevel << " gravity=" << h.gravity
      << " counts=" << h.wallCount << ',' << h.platformCount << ',' << h.textCount << ','
      << h.warpCount << '\n';
  const auto count = [aboveTheCounts](int16_t inUse) {
    return aboveTheCounts ? MaxObjectsPerKind : int{inUse};
  };
  dumpTable(out, "wall", level.walls, count(h.wallCount),
            [&out](const Wall& w) { out << w.x1 << ',' << w.y1 << ',' << w.x2 << ',' << w.y2; });
  dumpTable(out, "platform", level.platforms, count(h.platformCount), [&out](const Platform& p) {
    out << p.x1 << ',' << p.y1 << ',' << p.x2 << ',' << p.y2;
  });
  dumpTable(out, "warp", level.warps, count(h.warpCount), [&out](const Warp& r) {
    out << r.x << ',' << r.y << ',' << r.destX << ',' << r.destY;
  });
  dumpTable(out, "text", level.texts, count(h.textCount), [&out](const LevelText& t) {
    out << t.x << ',' << t.y << ',' << t.text << ',' << t.color;
  });
  return out.str();
}

}  // namespace

std::string dumpLevel(const Level& level) {
  return dump(level, true);
}

std::string dumpLevelInUse(const Level& level) {
  return dump(level, false);
}

}  // namespace tibo::hostile
