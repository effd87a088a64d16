// What the tools draw while they are on: their labels, the markers at the pointer, the rectangle
// being made, the pending warp entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/keyboard.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "routines/draw.h"
#include "tests/editor/editor_session.h"
#include "tests/game/game_harness.h"

namespace tibo::editor::test {
namespace {

using game::test::showsText;
using Pixel = std::pair<int, int>;

// The pixels DrawText sets for `text` at (x, y), found on a page of its own.
std::vector<Pixel> glyphPixels(std::string_view text, int x, int y) {
  platform::HeadlessBackend backend;
  pc::Machine machine(backend);
  machine.setGameScreen();
  routines::DrawText(machine, text, x, y, 15);
  std::vector<Pixel> pixels;
  for (int py = 0; py < pc::GameHeight; ++py) {
    for (int px = 0; px < pc::GameWidth; ++px) {
      if (machine.point(px, py) == 15) pixels.emplace_back(px, py);
    }
  }
  return pixels;
}

// The label in white at (10, 15) over its grey copy at (9, 14), wherever the white leaves the grey
// uncovered.
void expectToolLabel(const platform::HeadlessBackend& shown, std::string_view label) {
  const std::vector<Pixel> white = glyphPixels(label, 10, 15);
  int greyShown = 0;
  for (const auto& [x, y] : white) EXPECT_EQ(shown.shownPixel(x, y), 15) << x << "," << y;
  for (const auto& [x, y] : glyphPixels(label, 9, 14)) {
    if (std::find(white.begin(), white.end(), Pixel{x, y}) != white.end()) continue;
    EXPECT_EQ(shown.shownPixel(x, y), 7) << x << "," << y;
    ++greyShown;
  }
  EXPECT_GT(greyShown, 0);
}

TEST(ToolPictures, EachToolShowsItsLabelWithAGreyShadow) {
  const struct {
    std::string_view label;
    void (*select)(EditorSession&);
  } cases[] = {
      {"Warp location", [](EditorSession& s) { s.clickButton("Warp"); }},
      {"Warp destination",
       [](EditorSession& s) { s.clickButton("Warp").click(300, 100, RightButton); }},
      {"Text",
       [](EditorSession& s) {
         s.key("t").answer("Enter text:", "T").answer("Enter color:", "3").press(300, 100, 0);
       }},
      {"Platform", [](EditorSession& s) { s.key("p"); }},
      {"Wall", [](EditorSession& s) { s.key("w"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EditorSession session;
    c.select(session);
    session.then([&](EditorSession& s) { expectToolLabel(s.backend(), c.label); });
    ASSERT_EQ(session.run(), EditorSession::ScriptDone);
  }
}

// The goal flag with its top-left corner at (x, y), as far as the arrow pointer at (x, y) leaves it
// to be seen.
bool showsGoalAt(const platform::HeadlessBackend& shown, int x, int y) {
  return shown.shownPixel(x + 80, y + 5) == 6 && shown.shownPixel(x + 80, y + 10) == 4 &&
         shown.shownPixel(x + 1, y + 20) == 7 && shown.shownPixel(x + 99, y + 20) == 7 &&
         shown.shownPixel(x + 100, y + 20) == 15 && showsText(shown, "Goal", x + 35, y + 1, 15);
}

// The start marker at (x, y): a disc in colour 5, with the Start tool's colour-12 ring. The left
// half only, where the arrow pointer does not reach.
bool showsMarkerAt(const platform::HeadlessBackend& shown, int x, int y, bool ring) {
  return shown.shownPixel(x - 3, y) == 5 && shown.shownPixel(x - 6, y) == (ring ? 12 : 5) &&
         shown.shownPixel(x - 2, y - 2) == 5;
}

// Nothing but the background in the box (x1, y1)-(x2, y2).
bool blank(const platform::HeadlessBackend& shown, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (shown.shownPixel(x, y) != 0) return false;
    }
  }
  return true;
}

// Goal at (60, 100), start at (300, 120); the pointer is taken to (450, 60).
constexpr std::string_view MarkersLevel = "400,150,60,100,300,120,7,0,\"x\",1,0,0,0,0\r\n";

TEST(ToolPictures, StartMarkerAndGoalFollowThePointerWhileTheirToolIsOn) {
  EditorSession session;
  session.writeFile("markers.lev", MarkersLevel);
  session.press(450, 60, 0).then([](EditorSession& s) {
    EXPECT_TRUE(showsGoalAt(s.backend(), 60, 100));
    EXPECT_TRUE(showsMarkerAt(s.backend(), 300, 120, false));
    EXPECT_TRUE(blank(s.backend(), 430, 50, 447, 100));
  });
  session.clickButton("Start").press(450, 60, 0).then([](EditorSession& s) {
    EXPECT_TRUE(showsMarkerAt(s.backend(), 450, 60, true));
    EXPECT_EQ(s.backend().shownPixel(450, 57), 12);  // the ring's top, radius 6 at the aspect
    EXPECT_TRUE(blank(s.backend(), 290, 115, 310, 125));
    EXPECT_TRUE(showsGoalAt(s.backend(), 60, 100));
  });
  session.key(pc::KeyEsc).clickButton("Finish").press(450, 60, 0).then([](EditorSession& s) {
    EXPECT_TRUE(showsGoalAt(s.backend(), 450, 60));
    EXPECT_TRUE(blank(s.backend(), 60, 100, 160, 130));
    EXPECT_TRUE(showsMarkerAt(s.backend(), 300, 120, false));
  });
  ASSERT_EQ(session.run("markers.lev"), EditorSession::ScriptDone);
}

TEST(ToolPictures, RectangleBeingMadeHasTheLookOfItsKind) {
  const struct {
    const char* key;
    int fill, outline;
  } cases[] = {{"p", 6, 4}, {"w", 8, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EditorSession session;
    // First corner at level (100, 50); scrolled by 20, it is drawn at (80, 50).
    session.key(c.key).click(100, 50, RightButton).key(pc::KeyRight).press(200, 120, 0);
    session.then([&](EditorSession& s) {
      const platform::HeadlessBackend& shown = s.backend();
      EXPECT_EQ(shown.shownPixel(150, 85), c.fill);
      EXPECT_EQ(shown.shownPixel(81, 51), c.fill);
      for (const Pixel& edge : {Pixel{80, 85}, Pixel{150, 50}, Pixel{150, 120}, Pixel{200, 85}}) {
        EXPECT_EQ(shown.shownPixel(edge.first, edge.second), c.outline);
      }
      EXPECT_EQ(shown.shownPixel(79, 85), 0);
      EXPECT_EQ(shown.shownPixel(150, 121), 0);
      EXPECT_EQ(s.state.level.header.platformCount + s.state.level.header.wallCount, 0);
    });
    ASSERT_EQ(session.run(), EditorSession::ScriptDone);
  }
}

TEST(ToolPictures, PendingWarpEntryIsARingWhileTheWarpToolIsOn) {
  // Entry at level (300, 100); scrolled by 20, its ring of radius 10 is drawn round (280, 100).
  const auto ringShown = [](EditorSession& s) {
    const platform::HeadlessBackend& shown = s.backend();
    return shown.shownPixel(270, 100) == 9 && shown.shownPixel(290, 100) == 9 &&
           shown.shownPixel(280, 96) == 9;
  };
  EditorSession session;
  session.clickButton("Warp").click(300, 100, RightButton).key(pc::KeyEsc).key(pc::KeyRight);
  session.then([&](EditorSession& s) {
    EXPECT_FALSE(s.state.tools.warp);
    EXPECT_FALSE(ringShown(s));
  });
  session.clickButton("Warp").then([&](EditorSession& s) {
    EXPECT_EQ(s.state.toolStep, 1);
    EXPECT_TRUE(ringShown(s));
    EXPECT_EQ(s.backend().shownPixel(280, 100), 0);  // a ring, not a disc
  });
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
}

}  // namespace
}  // namespace tibo::editor::test
