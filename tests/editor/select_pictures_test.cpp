// What the Select tool and the grid show: the selection's outline, platforms and walls that Tibo
// passes through outlined in red, the pointer's level coordinates and the selection's corners
// under the tool bar, the grid's dots; none of it once they are off.
#include <gtest/gtest.h>

#include "pc/keyboard.h"
#include "platform/headless/headless_backend.h"
#include "tests/editor/editor_session.h"
#include "tests/game/game_harness.h"

namespace tibo::editor::test {
namespace {

using game::test::showsText;

constexpr int Yellow = 14;
constexpr int LightRed = 12;
constexpr int DarkGrey = 8;

// The first platform in order, the second right-to-left and bottom-to-top, the wall bottom-to-top.
const std::string Level =
    "640,200,400,100,50,50,7,0,\"x\",1,1,2,0,0\r\n"
    "500,60,540,20\r\n100,100,200,120\r\n250,180,150,150\r\n";

TEST(SelectPictures, OutlinesAndCoordinatesWhileTheToolIsOn) {
  EditorSession session;
  session.writeFile("a.lev", Level);
  session.key("s").click(150, 110, LeftButton).idle().then([](EditorSession& s) {
    const platform::HeadlessBackend& shown = s.backend();
    // The selection: 3 pixels round the platform.
    for (auto [x, y] : {std::pair{97, 110}, {203, 110}, {150, 97}, {150, 123}}) {
      EXPECT_EQ(shown.shownPixel(x, y), Yellow) << x << "," << y;
    }
    // Backwards rectangles: 1 pixel round them; none round the platform in order.
    for (auto [x, y] : {std::pair{149, 165}, {251, 165}, {200, 149}, {499, 40}, {541, 40}}) {
      EXPECT_EQ(shown.shownPixel(x, y), LightRed) << x << "," << y;
    }
    EXPECT_EQ(shown.shownPixel(99, 110), 0);
    EXPECT_TRUE(showsText(shown, "Select 150, 110", 10, 15, 15));
    EXPECT_TRUE(showsText(shown, "Platform 1: 100, 100 - 200, 120", 10, 25, 15));
  });
  // Scrolled, the coordinates are the level's.
  session.key(pc::KeyRight).idle().then([](EditorSession& s) {
    EXPECT_TRUE(showsText(s.backend(), "Select 170, 110", 10, 15, 15));
    EXPECT_EQ(s.backend().shownPixel(77, 110), Yellow);
  });
  session.key(pc::KeyLeft).key(pc::KeyEsc).idle().then([](EditorSession& s) {
    const platform::HeadlessBackend& shown = s.backend();
    EXPECT_EQ(shown.shownPixel(97, 110), 0);
    EXPECT_EQ(shown.shownPixel(149, 165), 0);
    EXPECT_FALSE(showsText(shown, "Select 150, 110", 10, 15, 15));
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("a.lev"), 0);
}

// With the grid on, the coordinates are those of the grid point a press would place, in the
// level's terms when scrolled; with it off, the pointer's own.
TEST(SelectPictures, TheCoordinatesAreTheGridPointWhileTheGridIsOn) {
  EditorSession session;
  session.writeFile("a.lev", Level);
  session.key("s").key("g").press(103, 57, 0).then([](EditorSession& s) {
    EXPECT_TRUE(showsText(s.backend(), "Select 100, 60", 10, 15, 15));
  });
  session.key(pc::KeyRight).press(103, 57, 0).then([](EditorSession& s) {
    EXPECT_TRUE(showsText(s.backend(), "Select 120, 60", 10, 15, 15));
  });
  session.key("g").press(103, 57, 0).then([](EditorSession& s) {
    EXPECT_TRUE(showsText(s.backend(), "Select 123, 57", 10, 15, 15));
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("a.lev"), 0);
}

TEST(SelectPictures, GridDotsEveryTenLevelPixelsWhileOn) {
  EditorSession session;
  session.writeFile("a.lev", Level);
  session.key("g").idle().then([](EditorSession& s) {
    EXPECT_EQ(s.backend().shownPixel(600, 190), DarkGrey);
    EXPECT_EQ(s.backend().shownPixel(601, 190), 0);
    EXPECT_EQ(s.backend().shownPixel(605, 195), 0);
  });
  // Scrolled by 15, the dots lie 5 pixels higher on the screen.
  session.key(pc::KeyDown).idle().then([](EditorSession& s) {
    EXPECT_EQ(s.backend().shownPixel(600, 165), DarkGrey);
    EXPECT_EQ(s.backend().shownPixel(600, 170), 0);
  });
  // The rectangle being made ends at the grid point a press would place.
  session.key(pc::KeyUp).key("p").click(103, 57, RightButton).press(148, 92, 0);
  session.then([](EditorSession& s) {
    EXPECT_EQ(s.backend().shownPixel(150, 80), 4);
    EXPECT_EQ(s.backend().shownPixel(148, 80), 6);
  });
  session.key("g").idle().then([](EditorSession& s) {
    EXPECT_EQ(s.backend().shownPixel(600, 190), 0);
    EXPECT_EQ(s.backend().shownPixel(148, 80), 4);
    EXPECT_EQ(s.backend().shownPixel(150, 80), 0);
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("a.lev"), 0);
}

}  // namespace
}  // namespace tibo::editor::test
