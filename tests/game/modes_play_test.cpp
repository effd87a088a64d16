#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "pc/keyboard.h"
#include "tests/game/game_harness.h"

namespace tibo::game::test {
namespace {

// Tibo rests on a floor at (100, 190).
const std::string FloorHeader = "2000,400,1800,0,100,190,14,1,\"x\",1,0,1,0,0";
const std::string Floor = "0,200,2000,210";
// No floor: Tibo falls out of a level 100 pixels tall.
const std::string FallLevel = "640,100,400,0,100,10,14,1,\"x\",1,0,0,0,0";

// Types `code` from `frame` on, one key a frame, with a lower-case letter and a digit between
// the letters. Answers the frame after the last key.
long typeCode(platform::HeadlessBackend& backend, long frame, const std::string& code) {
  for (char letter : code) {
    backend.keyAt(frame++, std::string(1, letter));
    backend.keyAt(frame++, "q");
    backend.keyAt(frame++, "7");
  }
  return frame;
}

TEST(ModesInPlay, GravityPlusFiveTimesMakesTheNextJumpMinus27) {
  struct Case {
    int pluses;
    int rise;
  };
  for (const Case c : {Case{0, -18}, Case{5, -27}}) {
    SCOPED_TRACE(c.pluses);
    GameHarness run;
    run.writeLevel("t.lev", {FloorHeader, Floor});
    long frame = typeCode(run.backend, 3, "GRAVYTRAINZ");
    for (int i = 0; i < c.pluses; ++i) run.backend.keyAt(frame++, "+");
    run.backend.keyAt(frame++, pc::KeyUp);
    run.run("T.LEV", frame + 3);

    const size_t jump = indexOfKey(run.playFrames, pc::KeyUp);
    ASSERT_LT(jump, run.playFrames.size());
    EXPECT_EQ(run.playFrames[jump].state.supertiboMode, 1);
    EXPECT_EQ(run.playFrames[jump - 1].state.tiboY, 190);
    EXPECT_EQ(run.playFrames[jump].state.tiboY - 190, c.rise);
  }
}

TEST(ModesInPlay, ACodeTypedAgainSwitchesItsModeOff) {
  GameHarness run;
  run.writeLevel("t.lev", {FloorHeader, Floor});
  const long on = typeCode(run.backend, 3, "MONOTONE");
  const long off = typeCode(run.backend, on + 2, "MONOTONE");
  run.run("T.LEV", off + 2);

  const size_t lastLetter = indexOfKey(run.playFrames, "E");
  ASSERT_LT(lastLetter, run.playFrames.size());
  EXPECT_EQ(run.playFrames[lastLetter - 1].state.whiteTiboMode, 0);
  EXPECT_EQ(run.playFrames[lastLetter].state.whiteTiboMode, 1);
  EXPECT_EQ(run.lastPlayFrame().state.whiteTiboMode, 0);
  EXPECT_EQ(run.lastPlayFrame().state.supertiboMode, 0);
}

TEST(ModesInPlay, GodModeHoldsTiboOnTheFloorLineAndCostsNoLife) {
  GameHarness run;
  run.writeLevel("fall.lev", {FallLevel});
  // The code is typed before the first frame: all seven keys wait in the buffer.
  run.backend.typeAt(0, "NODEATH");
  run.run("FALL.LEV", 100);
  EXPECT_EQ(run.lastPlayFrame().state.godMode, 1);
  EXPECT_EQ(run.lastPlayFrame().state.lives, 5);
  EXPECT_EQ(run.lastPlayFrame().state.tiboY, 90);
  EXPECT_EQ(run.lastPlayFrame().picture, static_cast<long>(run.playFrames.size()) - 1)
      << "one picture a frame: no death sequence";
}

TEST(ModesInPlay, RainbowPaintsEveryFrameOnARandomBackground) {
  GameHarness run;
  run.writeLevel("t.lev", {FloorHeader, Floor});
  run.backend.typeAt(0, "RAINBOW");
  std::set<int> backgrounds;
  run.backend.onShow = [&](long frame, const pc::Picture& picture) {
    if (frame >= 10) backgrounds.insert(picture.backgroundColor);
  };
  run.run("T.LEV", 60);
  ASSERT_FALSE(backgrounds.empty());
  EXPECT_GE(*backgrounds.begin(), 1);
  EXPECT_LE(*backgrounds.rbegin(), 14);
  EXPECT_GT(backgrounds.size(), 5u);
}

}  // namespace
}  // namespace tibo::game::test
