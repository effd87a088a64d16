#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tibo {

inline constexpr int MaxObjectsPerKind = 100;

// How many entries of a table a count read from a file names: a count may lie outside the table,
// and one of 0 or less means none.
constexpr int inUse(int count) {
  return count < 0 ? 0 : count > MaxObjectsPerKind ? MaxObjectsPerKind : count;
}

struct LevelHeader {
  int16_t width = 200;
  int16_t height = 75;
  int16_t goalX = 0;
  int16_t goalY = 0;
  int16_t startX = 0;
  int16_t startY = 0;
  int16_t tiboColor = 7;
  int16_t backgroundColor = 0;
  std::string nextLevel;
  double gravity = 1;
  int16_t wallCount = 0;
  int16_t platformCount = 0;
  int16_t textCount = 0;
  int16_t warpCount = 0;

  bool operator==(const LevelHeader&) const = default;
};

// (x1, y1) is the corner placed first, (x2, y2) the one placed second; they are never reordered.
struct Wall {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  bool operator==(const Wall&) const = default;
};

struct Platform {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  bool operator==(const Platform&) const = default;
};

struct Warp {
  int16_t x = 0, y = 0, destX = 0, destY = 0;

  bool operator==(const Warp&) const = default;
};

struct LevelText {
  int16_t x = 0, y = 0;
  std::string text;
  int16_t color = 0;

  bool operator==(const LevelText&) const = default;
};

// Entries are numbered 1..100 in the files and on screen; entry n lives at index n - 1.
struct Level {
  LevelHeader header;
  std::array<Wall, MaxObjectsPerKind> walls{};
  std::array<Platform, MaxObjectsPerKind> platforms{};
  std::array<Warp, MaxObjectsPerKind> warps{};
  std::array<LevelText, MaxObjectsPerKind> texts{};

  bool operator==(const Level&) const = default;
};

}  // namespace tibo
