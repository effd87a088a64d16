#include "editor/level_findings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/physics.h"

namespace tibo::editor {

namespace {

template <typename Rectangle>
bool passesThrough(const Rectangle& r) {
  return r.x1 > r.x2 || r.y1 > r.y2;
}

template <typename Rectangle>
int addPassThrough(const std::array<Rectangle, MaxObjectsPerKind>& table, int count,
                   std::vector<LevelBox>& boxes) {
  int found = 0;
  for (int i = 0; i < inUse(count); ++i) {
    const Rectangle& r = table[i];
    if (!passesThrough(r)) continue;
    boxes.push_back(LevelBox{r.x1, r.y1, r.x2, r.y2});
    ++found;
  }
  return found;
}

template <typename Rectangle>
void addOutside(const LevelHeader& header, const std::array<Rectangle, MaxObjectsPerKind>& table,
                int count, const std::string& kind, std::vector<std::string>& names) {
  for (int i = 0; i < inUse(count); ++i) {
    const Rectangle& r = table[i];
    if (!insideLevel(header, r.x1, r.y1) || !insideLevel(header, r.x2, r.y2)) {
      names.push_back(kind + " " + std::to_string(i + 1));
    }
  }
}

// How far above his standing height one jump carries Tibo: the jump's speed, less one pixel a
// frame as he rises, gravity adding two, until he comes down.
int jumpRise(double gravity) {
  const double impulse = std::nearbyint(game::physics::JumpImpulse * gravity);
  if (!(impulse < 0)) return 0;
  long speed = impulse < std::numeric_limits<int16_t>::min() ? std::numeric_limits<int16_t>::min()
                                                             : static_cast<long>(impulse);
  long height = 0;
  long highest = 0;
  while (speed < 0) {
    height -= speed;
    highest = std::max(highest, height);
    speed += 3;
  }
  return static_cast<int>(std::min<long>(highest, std::numeric_limits<int>::max() / 4));
}

}  // namespace

PassThroughObjects passThroughObjects(const Level& level) {
  PassThroughObjects found;
  found.platforms = addPassThrough(level.platforms, level.header.platformCount, found.boxes);
  found.walls = addPassThrough(level.walls, level.header.wallCount, found.boxes);
  return found;
}

bool insideLevel(const LevelHeader& header, int x, int y) {
  return x >= 0 && x <= header.width && y >= 0 && y <= header.height;
}

std::vector<std::string> objectsOutsideLevel(const Level& level) {
  const LevelHeader& header = level.header;
  std::vector<std::string> names;
  if (!insideLevel(header, header.startX, header.startY)) names.emplace_back("start");
  if (!insideLevel(header, header.goalX, header.goalY)) names.emplace_back("goal");
  addOutside(header, level.walls, header.wallCount, "wall", names);
  addOutside(header, level.platforms, header.platformCount, "platform", names);
  for (int i = 0; i < inUse(header.warpCount); ++i) {
    const Warp& warp = level.warps[i];
    if (!insideLevel(header, warp.x, warp.y) || !insideLevel(header, warp.destX, warp.destY)) {
      names.push_back("warp " + std::to_string(i + 1));
    }
  }
  for (int i = 0; i < inUse(header.textCount); ++i) {
    const LevelText& text = level.texts[i];
    if (!insideLevel(header, text.x, text.y)) names.push_back("text " + std::to_string(i + 1));
  }
  return names;
}

bool goalOutOfReach(const Level& level) {
  const LevelHeader& header = level.header;
  // Tibo stands above what he lands on; the goal takes him while he is above its lowest row.
  using game::physics::GoalBottom;
  using game::physics::StandHeight;
  const long highestReach = static_cast<long>(header.goalY) + GoalBottom - 1;
  const int rise = jumpRise(header.gravity);
  const auto reaches = [&](long standingY) { return standingY - rise <= highestReach; };
  if (reaches(header.startY)) return false;
  for (int i = 0; i < inUse(header.warpCount); ++i) {
    if (reaches(level.warps[i].destY)) return false;
  }
  for (int i = 0; i < inUse(header.platformCount); ++i) {
    const Platform& p = level.platforms[i];
    if (!passesThrough(p) && reaches(static_cast<long>(p.y1) - StandHeight)) return false;
  }
  for (int i = 0; i < inUse(header.wallCount); ++i) {
    const Wall& w = level.walls[i];
    if (!passesThrough(w) && reaches(static_cast<long>(w.y1) - StandHeight)) return false;
  }
  return true;
}

std::vector<std::string> reasonsForNoSolution(const Level& level) {
  const LevelHeader& header = level.header;
  std::vector<std::string> reasons;
  if (!insideLevel(header, header.startX, header.startY)) {
    reasons.emplace_back("the start is outside the level");
  }
  if (!insideLevel(header, header.goalX, header.goalY)) {
    reasons.emplace_back("the goal is outside the level");
  }
  const PassThroughObjects through = passThroughObjects(level);
  if (!through.boxes.empty()) {
    std::string kinds;
    if (through.platforms > 0) {
      kinds =
          std::to_string(through.platforms) + (through.platforms == 1 ? " platform" : " platforms");
    }
    if (through.walls > 0) {
      if (!kinds.empty()) kinds += " and ";
      kinds += std::to_string(through.walls) + (through.walls == 1 ? " wall" : " walls");
    }
    reasons.push_back(kinds + " drawn backwards, Tibo passes through (outlined)");
  }
  if (goalOutOfReach(level)) reasons.emplace_back("the goal is out of reach of any landing");
  return reasons;
}

}  // namespace tibo::editor
