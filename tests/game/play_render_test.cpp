#include <gtest/gtest.h>

#include <string>

#include "files/failure.h"
#include "pc/keyboard.h"
#include "tests/game/game_harness.h"

namespace tibo::game::test {
namespace {

// 400 x 250 with Tibo (colour 14 on background 1) resting at (100, 190): the camera is (-220, 90).
// The goal is at (300, 0) unless said.
std::string header(int walls, int platforms, int warps, int texts = 0, int goalX = 300,
                   int goalY = 0, int tiboColour = 14) {
  // The camera is Tibo's position less (320, 100), so a level point lands 220 further right and 90
  // higher on the screen. The parameters take warps before texts, but the header wants the text
  // count before the warp count. The object lines after it come in yet another order: walls,
  // platforms, warps, texts.
  return "400,250," + std::to_string(goalX) + "," + std::to_string(goalY) + ",100,190," +
         std::to_string(tiboColour) + ",1,\"x\",1," + std::to_string(walls) + "," +
         std::to_string(platforms) + "," + std::to_string(texts) + "," + std::to_string(warps);
}
const std::string Floor = "0,200,400,210";

struct PixelAt {
  int x, y, colour;
  const char* why = "";
};

void expectPixels(const platform::HeadlessBackend& shown, std::initializer_list<PixelAt> pixels) {
  for (const PixelAt& p : pixels) {
    EXPECT_EQ(shown.shownPixel(p.x, p.y), p.colour) << "(" << p.x << ", " << p.y << ") " << p.why;
  }
}

TEST(PlayRender, TiboIsDrawnInTheMiddleOfTheScreen) {
  GameHarness run;
  run.writeLevel("t.lev", {header(0, 1, 0), Floor});
  run.backend.keyAt(3, pc::KeyLeft);
  run.run("t.lev", 16);
  ASSERT_EQ(run.lastShownPlayFrame().state.speedX, 0) << "standing again";
  EXPECT_EQ(run.backend.shownBackground(), 1);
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
  const platform::HeadlessBackend& shown = run.backend;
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
  EXPECT_FALSE(showsText(shown, "Lives: 5", 270, 3, 15)) << "the number text has its blank";
  EXPECT_EQ(shown.shownPixel(10, 20), 0) << "no badges";
}

TEST(PlayRender, TheModeBadgesHangBelowThePanel) {
  GameHarness run;
  run.writeLevel("t.lev", {header(0, 1, 0), Floor});
  run.game.state.noClipping = 1;
  run.game.state.godMode = 1;
  run.run("t.lev", 3);
  const platform::HeadlessBackend& shown = run.backend;
  struct Badge {
    int x1, x2;
    const char* label;
    int labelX;
  };
  for (const Badge& badge : {Badge{10, 105, "No clipping", 11}, Badge{110, 195, "God Mode", 121}}) {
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
  // Tibo's body has colour 14 at (320, 100), so another colour there means that the object was
  // drawn later. The wall, for example, spans level (0, 180) to (200, 195), which is screen (220,
  // 90) to (420, 105).
  const Case cases[] = {
      // Its bands miss Tibo: the faces are 60 or more apart, the top and bottom bands are strict.
      {"wall", {header(1, 1, 0), "0,180,200,195", Floor}, 8},
      {"platform", {header(0, 2, 0), Floor, "50,185,150,195"}, 6},
      // A warp into its own box holds Tibo where he is; its fill covers him.
      {"warp", {header(0, 1, 1), Floor, "100,190,100,190"}, 9},
      // "####" drawn at screen (300, 95): (320, 100) is a pixel of the third glyph's fifth row.
      {"level text", {header(0, 1, 0, 1), Floor, "80,185,\"####\",2"}, 2},
      // The banner spans screen (300, 95) to (400, 105); the goal box (193 < y) misses Tibo.
      {"goal", {header(0, 1, 0, 0, 80, 185), Floor}, 6},
  };
  for (const Case& c : cases) {
    GameHarness run;
    run.writeLevel("t.lev", c.lines);
    run.run("t.lev", 3);
    // Had an object pushed him or let him fall, the camera would have shifted and the pixel would
    // say nothing about the order of drawing.
    ASSERT_EQ(run.lastShownPlayFrame().state.tiboY, 190) << c.object;
    EXPECT_EQ(run.backend.shownPixel(320, 100), c.colourAtTibo) << c.object;
  }
}

TEST(PlayRender, TibosFirstPassTakesTheLevelsColourAsItStands) {
  struct Case {
    const char* what;
    int tiboColour;
    int16_t randomColour, whiteTibo;
    int errorNumber;  // 0: the frame is drawn
    int bodyColour,
        rimColour;  // at (305, 100) inside the body and (300, 100) on its second outline
  };
  const Case cases[] = {
      {"-1 draws white, the second outline in -1 + 8", -1, 0, 0, 0, 15, 7},
      {"-5 is refused by the display", -5, 0, 0, files::error_number::IllegalFunctionCall, 0, 0},
      {"white-Tibo mode draws 15 whatever the level says", -5, 0, 1, 0, 15, 15},
      {"random colours and white Tibo leave the first pass out", -5, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness run;
    run.writeLevel("t.lev", {header(0, 1, 0, 0, 300, 0, c.tiboColour), Floor});
    run.game.state.randomColourMode = c.randomColour;
    run.game.state.whiteTiboMode = c.whiteTibo;
    run.run("t.lev", 3);
    EXPECT_EQ(run.game.state.errorNumber, c.errorNumber);
    if (c.errorNumber != 0) {
      EXPECT_TRUE(run.playFrames.empty()) << "the first frame was abandoned";
      continue;
    }
    ASSERT_EQ(run.playFrames.size(), 4u);
    expectPixels(run.backend, {{305, 100, c.bodyColour}, {300, 100, c.rimColour}});
  }
}

TEST(PlayRender, AWarpIsRingedInBlueAndMagentaAroundALightBlueFill) {
  GameHarness run;
  // The warp at (250, 150) is drawn at screen (470, 60); its box misses Tibo.
  run.writeLevel("t.lev", {header(0, 1, 1), Floor, "250,150,1000,150"});
  run.run("t.lev", 3);
  ASSERT_EQ(run.lastShownPlayFrame().state.tiboX, 100);
  // Four rings of radius 10, 8, 6 and 4 alternate between 1 and 5. On the row y 60 they cross at
  // 470 plus or minus the radius, with the fill of 9 between them. The rings are flattened to 0.4
  // of their width, so the outermost reaches from y 56 to y 64.
  expectPixels(run.backend, {{460, 60, 1, "radius 10"},
                             {480, 60, 1, "radius 10"},
                             {470, 56, 1, "radius 10, y-radius 4"},
                             {470, 64, 1, "radius 10, y-radius 4"},
                             {461, 60, 9, "fill"},
                             {462, 60, 5, "radius 8"},
                             {463, 60, 9, "fill"},
                             {464, 60, 1, "radius 6"},
                             {465, 60, 9, "fill"},
                             {466, 60, 5, "radius 4"},
                             {470, 60, 9, "fill at the centre"},
                             {474, 60, 5, "radius 4"},
                             {476, 60, 1, "radius 6"},
                             {478, 60, 5, "radius 8"},
                             {459, 60, 0, "outside"}});
}

TEST(PlayRender, TheGoalFlagInPlay) {
  GameHarness run;
  // The goal at (200, 120) is drawn at screen (420, 30); its box misses Tibo.
  run.writeLevel("t.lev", {header(0, 1, 0, 0, 200, 120), Floor});
  run.run("t.lev", 3);
  ASSERT_EQ(run.lastShownPlayFrame().state.goalReached, 0);
  // The banner is drawn after the poles: at (420, 30) its outline of 4 covers the pole's 15. The
  // poles end at y 60, 30 below the goal's position, and their feet close with the outline colour.
  expectPixels(run.backend, {{421, 50, 7, "left pole"},
                             {420, 50, 15, "left pole's outline"},
                             {422, 50, 15, "left pole's outline"},
                             {421, 60, 15, "left pole's foot"},
                             {519, 50, 7, "right pole"},
                             {518, 50, 15, "right pole's outline"},
                             {520, 50, 15, "right pole's outline"},
                             {450, 35, 6, "banner"},
                             {420, 30, 4, "banner's outline over the pole"},
                             {470, 40, 4, "banner's outline"},
                             {520, 35, 4, "banner's outline"},
                             {421, 61, 0, "below the pole"}});
  EXPECT_TRUE(showsText(run.backend, "Goal", 455, 31, 15));
}

TEST(PlayRender, EverythingDrawnAfterAWarpKeepsTheFramesCamera) {
  GameHarness run;
  // The right arrow brings Tibo to 127, into the warp at 150, which carries him to (400, 190). The
  // frame's camera stays (-193, 90): the wall, the text, the floor, the goal and the second Tibo
  // of Supertibo mode are drawn by it, although Tibo's next camera is (80, 90).
  run.writeLevel("t.lev", {header(1, 1, 1, 1, 300, 120), "200,150,260,170", Floor,
                           "150,190,400,190", "200,130,\"Hi\",2"});
  run.game.state.supertiboMode = 1;
  run.backend.keyAt(3, pc::KeyRight);
  run.run("t.lev", 6);
  const GameState& warped = run.lastShownPlayFrame().state;
  ASSERT_EQ(warped.tiboX, 400);
  ASSERT_EQ(warped.cameraX, -193);
  const int secondTibo = warped.blinkPhase == 1 ? 4 : 14;
  expectPixels(run.backend, {{420, 70, 8, "the wall at (393, 60)-(453, 80)"},
                             {393, 70, 7, "the wall's outline"},
                             {500, 115, 6, "the floor reaches to 593"},
                             {500, 35, 6, "the goal's banner at (493, 30)"},
                             {494, 50, 7, "the goal's left pole"},
                             {580, 100, secondTibo, "the second Tibo at (593, 100)"},
                             {305, 100, 14, "the first pass, drawn before the warp"}});
  EXPECT_TRUE(showsText(run.backend, "Hi", 393, 40, 2));
}

}  // namespace
}  // namespace tibo::game::test
