#include "bench/max_level.h"

#include <stdlib.h>

#include <cstdint>
#include <stdexcept>

#include "level/level_file.h"

namespace tibo::bench {

namespace {

// A small congruential generator of our own, so the level does not depend on the library's
// distributions.
class Dice {
 public:
  // A whole number from low to high, both included.
  int between(int low, int high) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    const auto draw = static_cast<uint32_t>(state_ >> 33);
    return low + static_cast<int>(draw % static_cast<uint32_t>(high - low + 1));
  }
  bool coin() { return between(0, 1) == 1; }

 private:
  uint64_t state_ = 0x7469626f32ull;
};

// The first screen, a little beyond each edge so some objects are clipped.
constexpr int AreaLeft = -40;
constexpr int AreaRight = 680;
constexpr int AreaTop = -20;
constexpr int AreaBottom = 220;

// Every band of a wall, platform or warp lies within 40 pixels across and 30 up and down of the
// object, so an object this far from Tibo leaves him alone.
constexpr int ClearX = 40;
constexpr int ClearY = 30;

bool nearStand(int left, int top, int right, int bottom) {
  return left - ClearX < StandX && StandX < right + ClearX && top - ClearY < StandY &&
         StandY < bottom + ClearY;
}

// A rectangle away from Tibo; one in four has its corners stored right to left or bottom to top,
// as the editor stores them when placed that way.
template <typename Rectangle>
Rectangle rectangleAwayFromTibo(Dice& dice) {
  for (;;) {
    const int left = dice.between(AreaLeft, AreaRight - 8);
    const int top = dice.between(AreaTop, AreaBottom - 4);
    const int right = left + dice.between(8, 120);
    const int bottom = top + dice.between(4, 40);
    if (nearStand(left, top, right, bottom)) continue;
    Rectangle r{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom)};
    if (dice.between(0, 3) == 0) std::swap(r.x1, r.x2);
    if (dice.between(0, 3) == 0) std::swap(r.y1, r.y2);
    return r;
  }
}

int16_t coordinate(Dice& dice, int low, int high) {
  return static_cast<int16_t>(dice.between(low, high));
}

}  // namespace

Level maxLevel() {
  Level level;
  LevelHeader& header = level.header;
  header.width = 2000;
  header.height = 600;
  header.goalX = 470;
  header.goalY = 150;
  header.startX = StandX;
  header.startY = StandY;
  header.tiboColor = 14;
  header.backgroundColor = 1;
  header.nextLevel.assign(1, 'x');  // the final level
  header.gravity = 1;
  header.wallCount = MaxObjectsPerKind;
  header.platformCount = MaxObjectsPerKind;
  header.textCount = MaxObjectsPerKind;
  header.warpCount = MaxObjectsPerKind;

  Dice dice;
  // Tibo's reference point rests 10 pixels above a platform's top.
  level.platforms[0] = Platform{StandX - 60, StandY + 10, StandX + 60, StandY + 18};
  for (int i = 1; i < MaxObjectsPerKind; ++i) {
    level.platforms[i] = rectangleAwayFromTibo<Platform>(dice);
  }
  for (Wall& wall : level.walls) wall = rectangleAwayFromTibo<Wall>(dice);
  for (Warp& warp : level.warps) {
    do {
      warp.x = coordinate(dice, AreaLeft, AreaRight);
      warp.y = coordinate(dice, AreaTop, AreaBottom);
    } while (nearStand(warp.x, warp.y, warp.x, warp.y));
    warp.destX = coordinate(dice, AreaLeft, AreaRight);
    warp.destY = coordinate(dice, AreaTop, AreaBottom);
  }
  for (LevelText& text : level.texts) {
    text.x = coordinate(dice, AreaLeft, AreaRight - 160);
    text.y = coordinate(dice, AreaTop, AreaBottom - 10);
    text.text.assign(20, ' ');
    for (char& c : text.text) c = static_cast<char>(dice.between('#', '~'));
    text.color = coordinate(dice, 1, 15);
  }
  return level;
}

MaxLevelFile::MaxLevelFile() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tibo-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  dir_ = pattern;
  path_ = (dir_ / "max.lev").string();
  writeLevelFile(path_, maxLevel(), dir_ / "backup");
}

MaxLevelFile::~MaxLevelFile() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

}  // namespace tibo::bench
