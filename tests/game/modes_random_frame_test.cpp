#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/game_harness.h"

namespace tibo::game::test {
namespace {

struct Corners {
  int x1, y1, x2, y2;
};

// Two walls and two platforms in a row below Tibo (start 1000, 200), far from the border, the goal
// and the head-up display. The file lists walls first; the frame draws platforms first.
const Corners Platforms[] = {{700, 250, 780, 270}, {820, 250, 900, 270}};
const Corners Walls[] = {{1100, 250, 1180, 270}, {1220, 250, 1300, 270}};

std::string cornersLine(const Corners& c) {
  return std::to_string(c.x1) + "," + std::to_string(c.y1) + "," + std::to_string(c.x2) + "," +
         std::to_string(c.y2);
}

// What a frame's random draws must have painted, read off its shown picture.
struct FramePaint {
  int background = -1;
  int tiboBody = -1;
  std::vector<int> fills, outlines;  // platforms in table order, then walls
};

FramePaint readPaint(const platform::HeadlessBackend& backend, const GameState& state) {
  FramePaint paint;
  paint.background = backend.shownBackground();
  // Tibo is drawn in the middle of the screen; left of the body's centre lies only the body.
  paint.tiboBody = backend.shownPixel(305, 100);
  std::vector<Corners> objects(std::begin(Platforms), std::end(Platforms));
  objects.insert(objects.end(), std::begin(Walls), std::end(Walls));
  for (const Corners& c : objects) {
    const int left = c.x1 - state.cameraX;
    const int top = c.y1 - state.cameraY;
    const int right = c.x2 - state.cameraX;
    const int bottom = c.y2 - state.cameraY;
    paint.fills.push_back(backend.shownPixel((left + right) / 2, (top + bottom) / 2));
    paint.outlines.push_back(backend.shownPixel(right, bottom));
  }
  return paint;
}

TEST(RandomColourFrame, DrawsBackgroundTiboThenPlatformsThenWallsFromTheGenerator) {
  for (const int16_t whiteTibo : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "white Tibo " << whiteTibo);
    GameHarness run;
    run.writeLevel("r.lev",
                   {"2000,400,1800,0,1000,200,3,2,\"x\",1,2,2,0,0", cornersLine(Walls[0]),
                    cornersLine(Walls[1]), cornersLine(Platforms[0]), cornersLine(Platforms[1])});
    run.game.state.randomColourMode = 1;
    run.game.state.whiteTiboMode = whiteTibo;
    std::vector<FramePaint> painted;
    run.backend.onShow = [&](long, const pc::Picture&) {
      painted.push_back(readPaint(run.backend, run.playFrames.back().state));
    };
    run.run("R.LEV", 3);
    ASSERT_EQ(painted.size(), 3u);

    platform::HeadlessBackend twinBackend;
    pc::Machine twin(twinBackend);
    const auto nextColour = [&twin] { return static_cast<int>(twin.rnd() * 14.0f) + 1; };
    for (size_t frame = 0; frame < painted.size(); ++frame) {
      SCOPED_TRACE(frame);
      FramePaint expected;
      expected.background = nextColour();
      // Colour index 0 is the background: nothing of Tibo's first pass is drawn there.
      expected.tiboBody = whiteTibo == 1 ? 0 : nextColour();
      for (size_t object = 0; object < painted[frame].fills.size(); ++object) {
        expected.fills.push_back(nextColour());
        expected.outlines.push_back(nextColour());
      }
      EXPECT_EQ(painted[frame].background, expected.background);
      EXPECT_EQ(painted[frame].tiboBody, expected.tiboBody);
      EXPECT_EQ(painted[frame].fills, expected.fills);
      EXPECT_EQ(painted[frame].outlines, expected.outlines);
    }
  }
}

}  // namespace
}  // namespace tibo::game::test
