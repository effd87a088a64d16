#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "game/number_text.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "tests/game/game_harness.h"

namespace tibo::game::test {

// A cleared game screen of its own, on which a test draws what a screen should show.
struct ScratchPage {
  ScratchPage() {
    machine.setGameScreen();
    machine.clear();
  }
  platform::HeadlessBackend backend;
  pc::Machine machine{backend};
};

// Empty when the shown picture equals the scratch page's drawing page inside (x1, y1)-(x2, y2),
// otherwise the number of differing pixels and the first of them.
inline std::string differencesIn(const platform::HeadlessBackend& shown, const pc::Machine& scratch,
                                 int x1, int y1, int x2, int y2) {
  long count = 0;
  std::ostringstream first;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const int expected = scratch.point(x, y);
      const int actual = shown.shownPixel(x, y);
      if (expected == actual) continue;
      if (count++ == 0) {
        first << " first at (" << x << ", " << y << "): shown " << actual << ", expected "
              << expected;
      }
    }
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ;" + first.str();
}

inline std::string differencesOnWholeScreen(const platform::HeadlessBackend& shown,
                                            const pc::Machine& scratch) {
  return differencesIn(shown, scratch, 0, 0, pc::GameWidth - 1, pc::GameHeight - 1);
}

inline bool showsCentredText(const platform::HeadlessBackend& backend, const std::string& text,
                             int y) {
  return showsText(backend, text, centredX(text), y, 15);
}

// The fall from 0 to -1 lives is recorded with -1 and presents its picture; the frame after it
// finds -1 at its start and opens the game-over screen.
inline bool onGameOverScreen(const std::vector<PlayFrame>& frames) {
  return frames.size() >= 2 && frames[frames.size() - 2].state.lives < 0;
}

// No floor: Tibo starts at (100, 10) in a level 100 pixels tall and falls out at full speed.
inline const std::string FallingLevel = "640,100,400,0,100,10,14,1,\"x\",1,0,0,0,0";

// A level whose goal box (150..250, 88..110) Tibo, resting at (50, 100), walks into with three
// right presses; `nextLevel` says where it leads.
inline std::string walkToGoalHeader(const std::string& nextLevel) {
  return "640,200,150,80,50,100,14,1,\"" + nextLevel + "\",1,0,1,0,0";
}
inline const std::string WalkToGoalFloor = "0,110,600,120";

}  // namespace tibo::game::test
