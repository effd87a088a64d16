#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "files/failure.h"
#include "level/level_file.h"
#include "tests/campaign/campaign_support.h"
#include "tests/game/game_harness.h"
#include "tools/tibolevel/render_level.h"
#include "tools/tibolevel/subcommands.h"

namespace tibo::tibolevel {
namespace {

// Wider than two of the pages the picture is drawn on, with a warp on the seam between the
// first two.
const std::initializer_list<std::string> Fixture = {
    "1300,300,900,100,450,150,14,1,\"x\",1,1,1,1,1",
    "600,150,700,250",
    "200,200,500,215",
    "544,120,1000,150",
    "50,50,\"Hi\",12",
};

// Leaves fixture.lev in the harness's directory, which the play test relies on when it runs the
// same file by name.
Level fixtureLevel(const game::test::GameHarness& run) {
  run.writeLevel("fixture.lev", Fixture);
  Level level;
  readLevelFile(run.pathOf("fixture.lev").string(), level);
  return level;
}

TEST(RenderLevel, DrawsEveryObjectWhereTheLevelPutsIt) {
  game::test::GameHarness run;
  const LevelPicture picture = renderLevel(fixtureLevel(run));
  ASSERT_EQ(picture.left, 0);
  ASSERT_EQ(picture.top, 0);
  ASSERT_EQ(picture.width, 1301);
  ASSERT_EQ(picture.height, 301);
  auto at = [&](int x, int y) {
    // Pixels are stored row by row, one colour number each; the cast makes the multiplication
    // size_t rather than int.
    return picture.pixels[static_cast<size_t>(y) * picture.width + x];
  };

  struct Expected {
    const char* what;
    int x, y, colour;
  };
  const Expected expected[] = {
      {"outer border", 0, 150, 15},
      {"inner border", 1, 150, 7},
      {"background", 300, 20, 0},
      {"platform", 350, 207, 6},
      {"wall", 650, 200, 8},
      {"wall outline", 600, 200, 7},
      {"Tibo's body at the start", 450, 150, 14},
      {"goal banner", 910, 105, 6},
      {"goal pole", 901, 120, 7},
      {"warp, left of the seam", 535, 120, 9},
      {"warp, right of the seam", 553, 120, 9},
      {"warp destination ring", 1004, 150, 13},
  };
  for (const Expected& e : expected) EXPECT_EQ(at(e.x, e.y), e.colour) << e.what;
  // Counts pixels instead of naming them, so the test does not depend on letter shapes: over 10 of
  // the 19 x 9 box must have the text's colour 12.
  int textPixels = 0;
  for (int y = 50; y <= 58; ++y) {
    for (int x = 50; x <= 68; ++x) textPixels += at(x, y) == 12;
  }
  EXPECT_GT(textPixels, 10) << "the level text";
}

// The picture is the game's own: around the start it is what tibo2 shows in the level's first
// frame, but for Tibo (who faces right in the picture), the warp's number and the head-up display.
TEST(RenderLevel, MatchesTheFirstFrameOfPlay) {
  game::test::GameHarness run;
  const LevelPicture picture = renderLevel(fixtureLevel(run));
  run.run("fixture.lev", 1);
  ASSERT_EQ(run.backend.shownWidth(), 640);
  // The start (450,150) sits at screen (320,100), so screen (0,27) is level (130,77).
  const int cameraX = 450 - 320;
  const int cameraY = 150 - 100;
  int compared = 0;
  for (int y = 27; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (x > 270 && x < 370 && y > 85 && y < 115) continue;  // Tibo
      const int levelX = x + cameraX - picture.left;
      const int levelY = y + cameraY - picture.top;
      // Leaves out the warp's number, 11 x 11 pixels just right of the warp at 544,120.
      if (levelX > 556 && levelX < 568 && levelY > 114 && levelY < 126) continue;
      if (levelX < 0 || levelY < 0 || levelX >= picture.width || levelY >= picture.height) continue;
      ASSERT_EQ(picture.pixels[static_cast<size_t>(levelY) * picture.width + levelX],
                run.backend.shownPixel(x, y))
          << "screen " << x << "," << y;
      ++compared;
    }
  }
  // Guards against a comparison that skips nearly everything; with this fixture 640 x 173 pixels
  // less the two masks leaves 107728.
  EXPECT_GT(compared, 50000);
}

TEST(RenderLevel, RefusesAPictureTooLargeToMake) {
  game::test::GameHarness run;
  Level level = fixtureLevel(run);
  level.header.width = 20000;
  EXPECT_THROW(renderLevel(level), files::Failure);
}

TEST(RenderCommand, WritesAPng) {
  game::test::GameHarness run;
  run.writeLevel("fixture.lev", Fixture);
  const std::string out = run.pathOf("fixture.png").string();
  std::ostringstream said, err;
  const std::vector<std::string> arguments{"render", run.pathOf("fixture.lev").string(), out};
  ASSERT_EQ(runTibolevel(arguments, said, err), 0) << err.str();
  EXPECT_NE(said.str().find("1301 x 301 pixels"), std::string::npos) << said.str();
  std::ifstream png(out, std::ios::binary);
  // A missing or short file leaves zero bytes here, which fail the comparison.
  std::string signature(8, '\0');
  png.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");

  // Both streams still hold the first run's text, so only the status is checked.
  const std::vector<std::string> missing{"render", run.pathOf("missing.lev").string(), out};
  EXPECT_EQ(runTibolevel(missing, said, err), 1);
}

}  // namespace
}  // namespace tibo::tibolevel
