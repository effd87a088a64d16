#pragma once

#include <set>
#include <string>
#include <utility>

#include "pc/machine.h"
#include "platform/headless/headless_backend.h"

namespace tibo::test_support {

// A machine on a headless backend with the game screen up.
struct Rig {
  Rig() { machine.setGameScreen(); }
  platform::HeadlessBackend backend;
  pc::Machine machine{backend};
};

using PixelSet = std::set<std::pair<int, int>>;

// The pixels of the drawing page that hold `colour`.
inline PixelSet pixelsOf(const pc::Machine& machine, int colour) {
  PixelSet pixels;
  const int width = machine.pageWidth();
  for (int y = 0; y < pc::GameHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      if (machine.point(x, y) == colour) pixels.emplace(x, y);
    }
  }
  return pixels;
}

inline int countOf(const pc::Machine& machine, int colour) {
  return static_cast<int>(pixelsOf(machine, colour).size());
}


}  // namespace tibo::test_support
