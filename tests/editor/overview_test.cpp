// Tab's overview of the whole level, and Home and End, through the real loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/pc_scan_codes.h"
#include "tests/editor/editor_session.h"
#include "tests/game/game_harness.h"

namespace tibo::editor::test {
namespace {

using game::test::showsText;
using Pixel = std::pair<int, int>;

const std::string Home = pc::scanCodeKey(pc::ScanCode::Home);
const std::string End = pc::scanCodeKey(pc::ScanCode::End);

// 3000 x 300: goal at (2800, 200), start at (100, 250); one of each kind of object, the platform
// far to the right, the wall near the start, a text in colour 10, warp 1 from (500, 100) to
// (2500, 150).
constexpr std::string_view WideLevel =
    "3000,300,2800,200,100,250,14,1,\"x\",1,1,1,1,1\r\n"
    "200,270,400,290\r\n"
    "2000,150,2300,170\r\n"
    "500,100,2500,150\r\n"
    "1200,50,\"hello\",10\r\n";

// Every shown pixel of a colour, in reading order.
std::vector<Pixel> shownPixelsOf(const platform::HeadlessBackend& backend, int colour) {
  std::vector<Pixel> pixels;
  for (int y = 0; y < pc::GameHeight; ++y) {
    for (int x = 0; x < pc::GameWidth; ++x) {
      if (backend.shownPixel(x, y) == colour) pixels.emplace_back(x, y);
    }
  }
  return pixels;
}

// The middle of the shown pixels of a colour; nullopt when none is shown.
std::optional<Pixel> middleOf(const platform::HeadlessBackend& backend, int colour) {
  const std::vector<Pixel> pixels = shownPixelsOf(backend, colour);
  if (pixels.empty()) return std::nullopt;
  long x = 0, y = 0;
  for (const auto& [px, py] : pixels) {
    x += px;
    y += py;
  }
  return Pixel{static_cast<int>(x / static_cast<long>(pixels.size())),
               static_cast<int>(y / static_cast<long>(pixels.size()))};
}

TEST(Overview, ShowsEveryKindOfObjectSmallAndTheViewsFrame) {
  EditorSession session;
  session.writeFile("wide.lev", WideLevel);
  // The pointer out of the title's way.
  session.press(600, 190, 0).key(pc::KeyTab).idle().then([](EditorSession& s) {
    const auto& shown = s.backend();
    EXPECT_TRUE(
        showsText(shown, "Overview: click a place to go there, Tab or Esc returns", 4, 2, 15));
    // No tool bar: its buttons' grey faces are not drawn.
    EXPECT_NE(shown.shownPixel(30, 5), 7);
    struct Kind {
      const char* what;
      int colour;
    };
    for (const Kind kind :
         {Kind{"platform", 6}, Kind{"wall", 8}, Kind{"warp entry", 9}, Kind{"warp destination", 3},
          Kind{"start", 5}, Kind{"text", 10}, Kind{"goal", 2}, Kind{"view", 14}}) {
      EXPECT_TRUE(middleOf(shown, kind.colour)) << "no " << kind.what;
    }
    // The level fills the width: 3000 pixels in about 630, so the platform lies two thirds across
    // and the view (the first 640 pixels) in the left fifth.
    const Pixel platform = *middleOf(shown, 4);
    EXPECT_NEAR(platform.first, 4 + 2150 * 631 / 3000, 4);
    const std::vector<Pixel> view = shownPixelsOf(shown, 14);
    int right = 0;
    for (const auto& [x, y] : view) right = std::max(right, x);
    EXPECT_NEAR(right, 4 + 639 * 631 / 3000, 3);
  });
  session.key(pc::KeyEsc).idle().clickButton("Quit");
  EXPECT_EQ(session.run("wide.lev"), 0);
  EXPECT_EQ(session.state.scrollX, 0) << "Esc leaves the view as it was";
}

TEST(Overview, AClickCentresTheViewThereAndReturns) {
  // Where the overview draws the platform, seen in a first run.
  std::optional<Pixel> platform;
  EditorSession looking;
  looking.writeFile("wide.lev", WideLevel);
  looking.idle().key(pc::KeyTab).idle().then([&](EditorSession& s) {
    platform = middleOf(s.backend(), 4);
  });
  EXPECT_EQ(looking.run("wide.lev"), EditorSession::ScriptDone);
  ASSERT_TRUE(platform);

  EditorSession clicking;
  clicking.writeFile("wide.lev", WideLevel);
  clicking.idle().key(pc::KeyTab).idle().click(platform->first, platform->second, LeftButton);
  clicking.idle().then([](EditorSession& s) {
    EXPECT_EQ(s.machine.mode(), pc::ScreenMode::Game);
    // The platform (2000..2300, 150..170) is now in the middle of the editor's view, within what
    // one overview pixel stands for.
    EXPECT_NEAR(s.state.scrollX + 320, 2150, 8);
    EXPECT_NEAR(s.state.scrollY + 100, 160, 8);
    // Back to the editor with its tool bar, and the release placed nothing.
    EXPECT_EQ(s.backend().shownPixel(30, 5), 7);
    EXPECT_EQ(s.state.level.header.platformCount, 1);
  });
  clicking.clickButton("Quit");
  EXPECT_EQ(clicking.run("wide.lev"), 0);
}

TEST(Overview, TakesInAViewAndAnObjectFarOutsideTheLevel) {
  // A held arrow key took the view to x = 14,000; a platform lies at x = 30,000.
  constexpr std::string_view Stray =
      "400,200,0,0,100,100,14,1,\"x\",1,0,1,0,0\r\n"
      "30000,100,30100,120\r\n";
  EditorSession session;
  session.writeFile("stray.lev", Stray);
  session.idle().then([](EditorSession& s) { s.state.scrollX = 14000; });
  session.key(pc::KeyTab).idle().then([](EditorSession& s) {
    const std::optional<Pixel> platform = middleOf(s.backend(), 4);
    const std::optional<Pixel> view = middleOf(s.backend(), 14);
    ASSERT_TRUE(platform) << "the stray platform is not shown";
    ASSERT_TRUE(view) << "the view's frame is not shown";
    // In order from left to right: the level, the view, the platform.
    EXPECT_GT(view->first, 4 + 400 * 631 / 30100);
    EXPECT_GT(platform->first, view->first);
  });
  session.key(pc::KeyTab).idle().clickButton("Quit");
  EXPECT_EQ(session.run("stray.lev"), 0);
  EXPECT_EQ(session.state.scrollX, 14000) << "Tab leaves the view as it was";
}

TEST(Overview, HomeAndEndCentreTheViewOnTheStartAndTheGoal) {
  EditorSession session;
  session.writeFile("wide.lev", WideLevel);
  session.idle().key(End).then([](EditorSession& s) {
    // The middle of the flag, 100 x 30 from the goal point (2800, 200).
    EXPECT_EQ(s.state.scrollX, 2850 - 320);
    EXPECT_EQ(s.state.scrollY, 215 - 100);
  });
  session.key(Home).then([](EditorSession& s) {
    EXPECT_EQ(s.state.scrollX, 100 - 320);
    EXPECT_EQ(s.state.scrollY, 250 - 100);
    // The start marker is drawn in the middle of the screen.
    EXPECT_EQ(s.backend().shownPixel(320, 100), 5);
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("wide.lev"), 0);
}

TEST(Overview, HomeStopsAtTheEdgeOfTheSixteenBitRange) {
  constexpr std::string_view Corner = "400,200,0,0,-32768,-32768,14,1,\"x\",1,0,0,0,0\r\n";
  EditorSession session;
  session.writeFile("corner.lev", Corner);
  session.idle().key(Home).then([](EditorSession& s) {
    EXPECT_EQ(s.state.scrollX, -32768);
    EXPECT_EQ(s.state.scrollY, -32768);
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("corner.lev"), 0);
}

}  // namespace
}  // namespace tibo::editor::test
