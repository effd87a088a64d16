/*
 * Runs small levels for a few frames and checks single pixels and texts of the last picture shown.
 * Each level puts Tibo at the same place, so the camera is known and a level position turns into a
 * screen position by subtracting it. The tests cover Tibo himself, the panel and its badges, the
 * level border, and which objects are painted over him.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/keyboard.h"
#include "tests/game/game_harness.h"

namespace tibo::game::test {
namespace {

// 400 x 250 with Tibo (colour 14 on background 1) resting at (100, 190): the camera is (-220, 90).
std::string header(int walls, int platforms, int warps) {
  // The counts must match the object lines written after the header, walls first, then platforms,
  // then warps. With this camera Tibo is at screen (100 + 220, 190 - 90) = (320, 100).
  return "400,250,300,0,100,190,14,1,\"x\",1," + std::to_string(walls) + "," +
         std::to_string(platforms) + ",0," + std::to_string(warps);
}
// The top edge is 10 below Tibo's y of 190, the distance at which he rests, so he does not fall
// during the run.
const std::string Floor = "0,200,400,210";

struct PixelAt {
  int x, y, colour;
  const char* why = "";
};

void expectPixels(const kit::HeadlessBackend& shown, std::initializer_list<PixelAt> pixels) {
  for (const PixelAt& p : pixels) {
    // A failure names the pixel and the reason for its colour, since one call checks many of them.
    EXPECT_EQ(shown.shownPixel(p.x, p.y), p.colour) << "(" << p.x << ", " << p.y << ") " << p.why;
  }
}

TEST(PlayRender, TiboIsDrawnInTheMiddleOfTheScreen) {
  GameHarness run;
  run.writeLevel("t.lev", {header(0, 1, 0), Floor});
  // One press turns him left and sets him walking. The run is long enough for him to stop, so the
  // legs are straight, yet he still faces left. He stays at x 320 on the screen because the camera
  // moves with him.
  run.backend.keyAt(3, kit::KeyLeft);
  run.run("t.lev", 16);
  ASSERT_EQ(run.lastShownPlayFrame().state.speedX, 0) << "standing again";
  EXPECT_EQ(run.backend.shownBackground(), 1);
  // The points are offsets from his centre at (320, 100): the outline at 20 to each side, the eye
  // 23 to the left and 6 up, the legs 12 to each side and 7 down.
  expectPixels(run.backend, {{320, 100, 14, "the body is filled"},
                             {340, 100, 15, "second outline, 14 + 8 drawn as 15"},
                             {300, 100, 15},
                             {297, 94, 0, "the eye, facing left"},
                             {300, 95, 14, "the head, 20 to the left"},
                             {308, 107, 14, "standing legs are straight"},
                             {332, 107, 14}});
}

TEST(PlayRender, TheHeadUpDisplayPanelAndTexts) {
  GameHarness run;
  run.writeLevel("t.lev", {header(0, 1, 0), Floor});
  run.run("t.lev", 3);
  const kit::HeadlessBackend& shown = run.backend;
  // The panel is a set of nested frames around a fill, so stepping inwards from a corner gives 8,
  // 7, 15, 7 and then the fill's 8. Opposite corners are checked to fix both its position and its
  // size.
  expectPixels(shown, {{0, 0, 8},
                       {639, 0, 8},
                       {0, 15, 8},
                       {639, 15, 8},
                       {1, 1, 7},
                       {2, 2, 15},
                       {3, 3, 7},
                       {638, 14, 7},
                       {637, 13, 15},
                       {636, 12, 7},
                       {4, 4, 8},
                       {320, 16, 0, "the world starts below the panel"}});

  EXPECT_TRUE(showsText(shown, "-Tibo II by Ardel-    Level 0", 5, 3, 15));
  EXPECT_TRUE(showsText(shown, "Lives:  5", 270, 3, 15));
  EXPECT_TRUE(showsText(shown, "FPS:  0", 350, 3, 15));
  EXPECT_TRUE(showsText(shown, "+", 430, 3, 15));
  EXPECT_TRUE(showsText(shown, "Level time:  0", 500, 3, 15));
  // Guards the two blanks in the texts above: one is in the label and one comes with the number.
  EXPECT_FALSE(showsText(shown, "Lives: 5", 270, 3, 15)) << "the number text has its blank";
  // With the modes on, the left edge of the "No clipping" badge would be here, in colour 15.
  EXPECT_EQ(shown.shownPixel(10, 20), 0) << "no badges";
}

TEST(PlayRender, TheModeBadgesHangBelowThePanel) {
  GameHarness run;
  run.writeLevel("t.lev", {header(0, 1, 0), Floor});
  // The modes are set before the run, so they have to survive the start of the level.
  run.game.state.noClipping = 1;
  run.game.state.godMode = 1;
  run.run("t.lev", 3);
  const kit::HeadlessBackend& shown = run.backend;
  struct Badge {
    int x1, x2;
    const char* label;
    int labelX;
  };
  for (const Badge& badge : {Badge{10, 105, "No clipping", 11}, Badge{110, 195, "God Mode", 121}}) {
    // The badge's top edge shares y 15 with the panel's bottom row. That row is 8 without badges,
    // so 15 here shows that the badge is drawn after the panel.
    expectPixels(shown, {{badge.x1, 20, 15, badge.label},
                         {badge.x2, 26, 15, badge.label},
                         {badge.x1 + 1, 25, 8, badge.label},
                         {badge.x1 + 1, 15, 15, "the badge's outline overlaps the panel"}});
    EXPECT_TRUE(showsText(shown, badge.label, badge.labelX, 17, 15)) << badge.label;
  }
}

TEST(PlayRender, TheLevelBorderIsTwoBoxesAroundTheLevel) {
  GameHarness run;
  run.writeLevel("t.lev", {header(0, 1, 0), Floor});
  // The border's outer box, colour 15, lies exactly on the level's edges and the inner one, colour
  // 7, is a pixel inside. The pixels just beyond stay 0.
  run.run("t.lev", 3);
  // Level x 0 and 400 are screen x 220 and 620; level y 250 is screen y 160.
  expectPixels(run.backend, {{220, 50, 15},
                             {221, 50, 7},
                             {620, 50, 15},
                             {619, 50, 7},
                             {400, 160, 15},
                             {400, 159, 7},
                             {219, 50, 0},
                             {400, 161, 0}});
}

TEST(PlayRender, ObjectsDrawnAfterTiboCoverHim) {
  struct Case {
    const char* object;
    std::initializer_list<std::string> lines;
    int colourAtTibo;
  };
  // Each object covers level point (100, 190) without moving Tibo. The wall ends at y 195, so its
  // head band is 190 < y < 205; the platform's top at 185 gives a landing band of 170 < y < 190.
  // He stands on the excluded limit of both.
  const Case cases[] = {
      // Its bands miss Tibo: the faces are 60 or more apart, the top and bottom bands are strict.
      {"wall", {header(1, 1, 0), "0,180,200,195", Floor}, 8},
      {"platform", {header(0, 2, 0), Floor, "50,185,150,195"}, 6},
      // A warp into its own box holds Tibo where he is; its fill covers him.
      {"warp", {header(0, 1, 1), Floor, "100,190,100,190"}, 9},
  };
  for (const Case& c : cases) {
    GameHarness run;
    run.writeLevel("t.lev", c.lines);
    run.run("t.lev", 3);
    // Had an object moved him, the pixel at the screen's centre would no longer tell which of the
    // two is drawn last.
    ASSERT_EQ(run.lastShownPlayFrame().state.tiboY, 190) << c.object;
    EXPECT_EQ(run.backend.shownPixel(320, 100), c.colourAtTibo) << c.object;
  }
}

}  // namespace
}  // namespace tibo::game::test
