#include <gtest/gtest.h>

#include <vector>

#include "game/title_bounce.h"

namespace tibo::game {
namespace {

// The positions the title menu would draw, frame by frame, from the state at program start.
struct Track {
  std::vector<int> xs, ys, colours, facings;
};

Track run(int frames) {
  TitleBounce bounce;
  bounce.bounceX = 320;
  int16_t facing = 0;
  Track track;
  for (int i = 0; i < frames; ++i) {
    stepTitleBounce(bounce, facing);
    track.xs.push_back(bounce.bounceX);
    track.ys.push_back(bounce.bounceY);
    track.colours.push_back(bounce.bounceColor);
    track.facings.push_back(facing);
  }
  return track;
}

TEST(TitleBounce, VerticalPathTurnsAt190TwiceAndAt9) {
  const Track track = run(400);
  std::vector<int> expected;
  for (int y = 1; y <= 190; ++y) expected.push_back(y);
  for (int y = 190; y >= 9; --y) expected.push_back(y);
  for (int y = 10; y <= 20; ++y) expected.push_back(y);
  ASSERT_GE(track.ys.size(), expected.size());
  EXPECT_EQ(std::vector<int>(track.ys.begin(), track.ys.begin() + expected.size()), expected);
}

TEST(TitleBounce, SidewaysPathTurnsAt625TwiceAndAt10) {
  const Track track = run(200);
  std::vector<int> expected;
  for (int x = 325; x <= 625; x += 5) expected.push_back(x);
  for (int x = 625; x >= 10; x -= 5) expected.push_back(x);
  for (int x = 15; x <= 40; x += 5) expected.push_back(x);
  ASSERT_GE(track.xs.size(), expected.size());
  EXPECT_EQ(std::vector<int>(track.xs.begin(), track.xs.begin() + expected.size()), expected);
  // The turning frame at the right edge moves +5 and -5 and leaves Tibo facing left.
  EXPECT_EQ(track.facings[60], 1);   // 620 -> 625
  EXPECT_EQ(track.facings[61], -1);  // 625 again
}

TEST(TitleBounce, ColourStaysZeroUntilTheFirstBounceThenCycles1To7) {
  // Long enough for frames that bounce off a side and an edge at once (colour up by two).
  const Track track = run(200000);
  size_t firstBounce = 0;
  while (track.colours[firstBounce] == 0) ++firstBounce;
  EXPECT_EQ(track.xs[firstBounce], 625);  // the right edge comes before the bottom
  EXPECT_EQ(track.colours[firstBounce], 1);
  bool sawDoubleBounce = false;
  for (size_t i = firstBounce; i < track.colours.size(); ++i) {
    ASSERT_GE(track.colours[i], 1) << i;
    ASSERT_LE(track.colours[i], 7) << i;
    const int step = (track.colours[i] - track.colours[i - 1] + 7) % 7;
    if (step == 2) sawDoubleBounce = true;
  }
  EXPECT_TRUE(sawDoubleBounce);
}

TEST(TitleBounce, WalkFrameCycles1To4) {
  TitleBounce bounce;
  int16_t facing = 0;
  std::vector<int> frames;
  for (int i = 0; i < 9; ++i) {
    stepTitleBounce(bounce, facing);
    frames.push_back(bounce.bounceFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4, 1}));
}

}  // namespace
}  // namespace tibo::game
