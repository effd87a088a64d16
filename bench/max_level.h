#pragma once

#include <filesystem>
#include <string>

#include "level/level.h"

namespace tibo::bench {

// Where Tibo stands in the max level: on platform 1, with the camera (and the editor's scroll) at
// (0, 0), so both programs show the same 640 x 200 part of the level.
inline constexpr int StandX = 320;
inline constexpr int StandY = 100;

// The largest level the file format holds: 100 walls, 100 platforms, 100 warps and 100 texts of 20
// characters, nearly all of them on the first screen. The same every time. Tibo starts standing on
// platform 1, and no other object's bands (landing, head bump, faces, warp box, goal box) reach his
// place, so a run without keys keeps him there frame after frame.
Level maxLevel();

// The max level written as a level file in a fresh temporary directory, removed with it.
class MaxLevelFile {
 public:
  MaxLevelFile();
  ~MaxLevelFile();
  MaxLevelFile(const MaxLevelFile&) = delete;
  MaxLevelFile& operator=(const MaxLevelFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::filesystem::path dir_;
  std::string path_;
};

}  // namespace tibo::bench
