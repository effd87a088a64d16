#pragma once

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "kit/headless_backend.h"
#include "kit/machine.h"

namespace tibo::kit::testing {

// A machine on a headless backend with the game screen up.
struct Rig {
  Rig() { machine.setGameScreen(); }
  HeadlessBackend backend;
  Machine machine{backend};
};

using PixelSet = std::set<std::pair<int, int>>;

// The pixels of the drawing page that hold `colour`.
inline PixelSet pixelsOf(const Machine& machine, int colour) {
  PixelSet pixels;
  const int width = machine.pageWidth();
  for (int y = 0; y < GameHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      if (machine.point(x, y) == colour) pixels.emplace(x, y);
    }
  }
  return pixels;
}

inline int countOf(const Machine& machine, int colour) {
  return static_cast<int>(pixelsOf(machine, colour).size());
}

// A fresh directory under the system's temporary directory, removed again at the end.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("tibo-kit-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tibo::kit::testing
