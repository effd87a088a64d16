// The main loop: start-up, scrolling and resizing, the level view, the tool bar, the Settings
// panel and the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "editor/level_settings.h"
#include "pc/keyboard.h"
#include "pc/random24.h"
#include "routines/mouse.h"
#include "tests/editor/editor_session.h"
#include "tests/editor/example_levels.h"
#include "tests/game/game_harness.h"

namespace tibo::editor::test {
namespace {

using game::test::showsText;
using Pixel = std::pair<int, int>;

std::string emptyLevel(int width, int height) {
  return std::to_string(width) + "," + std::to_string(height) + ",0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n";
}

TEST(MainLoop, StartUpTellsWhetherAMouseWasFound) {
  for (const bool mouse : {true, false}) {
    EditorSession session;
    session.backend().setHasMouse(mouse);
    session.then([&](EditorSession& s) {
      EXPECT_EQ(s.machine.mode(), pc::ScreenMode::Game);
      EXPECT_TRUE(s.machine.textRow(1).starts_with(mouse ? "Mouse found and initialized"
                                                         : "Mouse not found"));
      const LevelHeader& header = s.state.level.header;
      EXPECT_EQ(header.width, 200);
      EXPECT_EQ(header.height, 75);
      EXPECT_EQ(header.tiboColor, 7);
      EXPECT_EQ(header.gravity, 1);
    });
    // The script ends as a closed window would, and the editor lets that end pass.
    EXPECT_EQ(session.run(), EditorSession::ScriptDone);
  }
}

TEST(MainLoop, QuitEndsTheProgramInTheFirstFrameItIsHeld) {
  EditorSession session;
  session.writeFile("example.lev", ExampleLevelBytes);
  session.pressButton("Quit").idle(5);
  EXPECT_EQ(session.run("example.lev"), 0);
  EXPECT_EQ(session.framesRun, 1);
  EXPECT_FALSE(std::filesystem::exists(session.pathOf("EXAMPLE.LEV")));
  EXPECT_EQ(session.readFile("example.lev"), ExampleLevelBytes);
}

TEST(MainLoop, SizeKeysNeverShrinkTheLevelBelow200By75) {
  const struct {
    int width, height;
    std::string keys;
    int expectedWidth, expectedHeight;
  } cases[] = {
      {200, 75, "48", 200, 75},  {210, 75, "44", 190, 75},   {200, 75, "6626", 260, 90},
      {200, 90, "888", 200, 75}, {150, 60, "4848", 150, 60}, {400, 150, "4242", 360, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " " << c.keys);
    EditorSession session;
    session.writeFile("size.lev", emptyLevel(c.width, c.height));
    for (char key : c.keys) session.key(std::string(1, key));
    ASSERT_EQ(session.run("size.lev"), EditorSession::ScriptDone);
    EXPECT_EQ(session.state.level.header.width, c.expectedWidth);
    EXPECT_EQ(session.state.level.header.height, c.expectedHeight);
  }
}

TEST(MainLoop, LevelIsDrawnAtTheScrollPosition) {
  EditorSession session;
  session.writeFile("example.lev", ExampleLevelBytes);
  session.key(pc::KeyLeft, 2).key(pc::KeyRight).key(pc::KeyUp, 2).idle();
  session.then([](EditorSession& s) {
    ASSERT_EQ(s.state.scrollX, -20);
    ASSERT_EQ(s.state.scrollY, -30);
    const platform::HeadlessBackend& shown = s.backend();
    EXPECT_TRUE(showsText(shown, " 400,  150", 20, 20, 15));
    int shadow = 0;  // the label's grey copy, one pixel up and to the left
    for (int y = 20; y < 28; ++y) {
      for (int x = 20; x < 20 + 8 * 10 + 2; ++x) shadow += shown.shownPixel(x, y) == 7;
    }
    EXPECT_GT(shadow, 10);
    EXPECT_EQ(shown.shownPixel(20, 60), 15);  // the level frame: white outside, grey inside
    EXPECT_EQ(shown.shownPixel(21, 60), 7);
    EXPECT_EQ(shown.shownPixel(420, 60), 15);
    EXPECT_EQ(shown.shownPixel(419, 60), 7);
    // Warp 1 from (50, 100) to (250, 40), numbered at both ends.
    EXPECT_TRUE(showsText(shown, " 1", 70 - 12, 130 - 4, 15));
    EXPECT_TRUE(showsText(shown, " 1", 270 - 12, 70 - 4, 15));
    EXPECT_EQ(shown.shownPixel(270 + 8, 70), 3);
    EXPECT_TRUE(showsText(shown, "Warp", 60, 110, 15));
    EXPECT_EQ(shown.shownPixel(330, 150), 8);  // the wall
    EXPECT_EQ(shown.shownPixel(100, 170), 6);  // the first platform
    EXPECT_EQ(shown.shownPixel(40, 130), 5);   // the start marker at (20, 100)
  });
  ASSERT_EQ(session.run("example.lev"), EditorSession::ScriptDone);
}

// Full tables whose first 99 entries of each kind lie in one corner and whose 100th entries lie
// apart: every entry up to the count is drawn.
TEST(MainLoop, TheHundredthObjectOfAFullTableIsDrawn) {
  std::string bytes = "640,200,0,0,0,0,7,0,\"x\",1,100,100,100,100\r\n";
  const auto table = [&bytes](const std::string& first99, const std::string& last) {
    for (int i = 1; i < 100; ++i) bytes += first99 + "\r\n";
    bytes += last + "\r\n";
  };
  table("600,150,610,160", "100,100,140,120");         // walls
  table("600,170,610,175", "200,100,240,110");         // platforms
  table("600,40,600,60", "320,100,420,150");           // warps
  table("600,185,\"a\",1", "100,150,\"hundred\",14");  // texts
  EditorSession session;
  session.writeFile("full.lev", bytes);
  session.press(630, 190, 0).then([](EditorSession& s) {
    const platform::HeadlessBackend& shown = s.backend();
    EXPECT_EQ(shown.shownPixel(120, 110), 8) << "wall 100";
    EXPECT_EQ(shown.shownPixel(220, 105), 6) << "platform 100";
    EXPECT_TRUE(showsText(shown, " 100", 320 - 12, 100 - 4, 15)) << "warp 100's entry";
    EXPECT_TRUE(showsText(shown, " 100", 420 - 12, 150 - 4, 15)) << "warp 100's destination";
    EXPECT_TRUE(showsText(shown, "hundred", 100, 150, 14)) << "text 100";
  });
  ASSERT_EQ(session.run("full.lev"), EditorSession::ScriptDone);
  EXPECT_EQ(session.state.level.header.warpCount, 100);
}

TEST(MainLoop, GravityIsShownAsTheFileSpellsItAfterABlankWhenNotNegative) {
  const struct {
    double gravity;
    std::string_view shown;
  } cases[] = {{1, " 1"}, {0.5, " .5"}, {-0.75, "-.75"}, {0, " 0"}, {1e20, " 1D+20"}};
  for (const auto& c : cases) EXPECT_EQ(shownGravity(c.gravity), c.shown);
}

TEST(MainLoop, SettingsPanelSetsGravityAndNextLevelAndReturnsToTheQuitButton) {
  EditorSession session;
  session.clickButton("Warp").clickButton("Settings").then([](EditorSession& s) {
    EXPECT_FALSE(s.state.tools.warp);
    EXPECT_EQ(s.state.toolStep, 1);
    EXPECT_TRUE(showsText(s.backend(), "Settings", 5, 5, 15));
    EXPECT_TRUE(showsText(s.backend(), " 1", 115, 21, 15));
  });
  session.pressButton("Gravity").answer("Enter gravity:", "-0.75").release();
  session.pressButton("Next lev").answer("Enter next level filename:", "level 2.lev").release();
  session.then([](EditorSession& s) {
    EXPECT_TRUE(showsText(s.backend(), "-.75", 115, 21, 15));
    EXPECT_TRUE(showsText(s.backend(), "level 2.lev", 115, 36, 15));
  });
  session.pressButton("Return to editor").then([](EditorSession& s) {
    // The frame that comes back from the panel draws only the Quit button and the pointer over
    // the panel's picture.
    const platform::HeadlessBackend& shown = s.backend();
    EXPECT_EQ(shown.shownPixel(50, 25), 7);  // the panel's Gravity button
    EXPECT_EQ(shown.shownPixel(620, 5), 7);  // Quit
    EXPECT_EQ(shown.shownPixel(30, 5), 0);   // no New
  });
  session.release().then([](EditorSession& s) {
    EXPECT_EQ(s.backend().shownPixel(50, 25), 0);
    EXPECT_EQ(s.backend().shownPixel(30, 5), 7);
  });
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
  EXPECT_EQ(session.state.level.header.gravity, -0.75);
  EXPECT_EQ(session.state.level.header.nextLevel, "level 2.lev");
}

// The white pixels of the shown picture in the 40 x 20 window at (260, 90).
std::set<Pixel> whiteNear300By100(const platform::HeadlessBackend& shown) {
  std::set<Pixel> white;
  for (int y = 90; y < 110; ++y) {
    for (int x = 260; x < 300 + 40; ++x) {
      if (shown.shownPixel(x, y) == 15) white.emplace(x, y);
    }
  }
  return white;
}

// Buttons are tested at the working x, the driver's x - 1; the main loop and the Settings panel
// both add the 1 back and draw the arrow at the driver's x.
TEST(MainLoop, TheArrowIsDrawnAtTheDriversXInTheMainLoopAndTheSettingsPanel) {
  const auto arrowAt = [](int x, int y) {
    platform::HeadlessBackend backend;
    pc::Machine machine(backend);
    machine.setGameScreen();
    routines::DrawPointer(machine, x, y);
    machine.present();
    return whiteNear300By100(backend);
  };
  EditorSession session;
  session.press(300, 100, 0).then([&](EditorSession& s) {
    EXPECT_EQ(whiteNear300By100(s.backend()), arrowAt(301, 100)) << "main loop";
  });
  session.clickButton("Settings").press(300, 100, 0).then([&](EditorSession& s) {
    EXPECT_EQ(whiteNear300By100(s.backend()), arrowAt(301, 100)) << "Settings panel";
  });
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
}

TEST(MainLoop, PointerIsTheArrowTiboOrNothingWhileATextIsPlaced) {
  // The arrow's top line runs from the driver's x - 1, which is the working x, to 7 further.
  const auto arrowShown = [](EditorSession& s) { return s.backend().shownPixel(303, 100) == 15; };
  EditorSession session;
  session.press(300, 100, 0).then([&](EditorSession& s) { EXPECT_TRUE(arrowShown(s)); });
  session.key("k").then([&](EditorSession& s) {
    EXPECT_TRUE(s.state.tiboPointer);
    EXPECT_FALSE(arrowShown(s));
    EXPECT_EQ(s.backend().shownPixel(301, 100), 7);  // Tibo's body in tiboColor
  });
  session.key("k").then([&](EditorSession& s) { EXPECT_TRUE(arrowShown(s)); });
  session.key("t").answer("Enter text:", "").answer("Enter color:", "0").idle();
  session.then([&](EditorSession& s) {
    EXPECT_TRUE(s.state.tools.text);
    EXPECT_FALSE(arrowShown(s));
  });
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
}

TEST(MainLoop, TiboPointerWalksWithARandomFrameOfTheEditorsLegTable) {
  // Tibo at the driver's x, one right of the working x. The feet of the editor's poses: frame 0
  // draws no legs, 1 straight ones, 2 left-slanting ones; right-slanting ones belong to frame 3,
  // which the pointer never draws.
  constexpr int X = 501;
  constexpr int Y = 100;
  const Pixel straightFeet[] = {{X - 12, Y + 10}, {X + 12, Y + 10}};
  const Pixel leftSlantingFeet[] = {{X - 18, Y + 9}, {X + 6, Y + 9}};
  const Pixel rightSlantingFeet[] = {{X - 6, Y + 9}, {X + 18, Y + 9}};
  // The same generator, drawn once a frame as the pointer draws it.
  pc::Random24 twin;
  std::set<int> framesSeen;
  const auto expectLegs = [&](EditorSession& s) {
    const int walkFrame = static_cast<int>(std::floor(twin.next() * 3.0));
    framesSeen.insert(walkFrame);
    SCOPED_TRACE(::testing::Message() << "walk frame " << walkFrame);
    const auto colourAt = [&](const Pixel& p) { return s.backend().shownPixel(p.first, p.second); };
    for (const Pixel& foot : straightFeet) EXPECT_EQ(colourAt(foot), walkFrame == 1 ? 7 : 0);
    for (const Pixel& foot : leftSlantingFeet) EXPECT_EQ(colourAt(foot), walkFrame == 2 ? 7 : 0);
    for (const Pixel& foot : rightSlantingFeet) EXPECT_EQ(colourAt(foot), 0);
  };
  EditorSession session;
  session.press(X - 1, Y, 0).key("k").then(expectLegs);
  for (int frame = 0; frame < 30; ++frame) session.idle().then(expectLegs);
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
  EXPECT_EQ(framesSeen, (std::set<int>{0, 1, 2}));
}

}  // namespace
}  // namespace tibo::editor::test
