#include "tests/hostile/level_dump.h"

#include <sstream>

namespace tibo::hostile {

std::string dumpLevel(const Level& level) {
  std::ostringstream out;
  const LevelHeader& h = level.header;
  out << "size=" << h.width << ',' << h.height << " goal=" << h.goalX << ',' << h.goalY
      << " start=" << h.startX << ',' << h.startY << " colours=" << h.tiboColor << ','
      << h.backgroundColor << " next=" << h.nextLevel << " gravity=" << h.gravity
      << " counts=" << h.wallCount << ',' << h.platformCount << ',' << h.textCount << ','
      << h.warpCount << '\n';
  for (int i = 0; i < MaxObjectsPerKind; ++i) {
    const Wall& w = level.walls[i];
    const Platform& p = level.platforms[i];
    const Warp& r = level.warps[i];
    const LevelText& t = level.texts[i];
    out << i + 1 << ": wall=" << w.x1 << ',' << w.y1 << ',' << w.x2 << ',' << w.y2
        << " platform=" << p.x1 << ',' << p.y1 << ',' << p.x2 << ',' << p.y2 << " warp=" << r.x
        << ',' << r.y << ',' << r.destX << ',' << r.destY << " text=" << t.x << ',' << t.y << ','
        << t.text << ',' << t.color << '\n';
  }
  return out.str();
}

}  // namespace tibo::hostile
