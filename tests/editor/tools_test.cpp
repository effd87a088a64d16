// The placing tools: points by button, the start marker's pick-up, the limits of the tables.
#include <gtest/gtest.h>

#include "level/level_bytes.h"
#include "pc/keyboard.h"
#include "tests/editor/editor_session.h"
#include "tests/editor/example_levels.h"
#include "tests/game/game_harness.h"

namespace tibo::editor::test {
namespace {

// Start marker at (100, 60), a warp at (300, 60); nothing else.
// A rectangle's or a warp's four numbers in file order.
std::array<int, 4> numbersOf(const Platform& r) {
  // The numbers come out as stored, without sorting the corners, so a rectangle dragged up and to
  // the left compares with x1 greater than x2.
  return {r.x1, r.y1, r.x2, r.y2};
}
// Walls use the same corner order as platforms, so both kinds compare against one plain array of
// four ints.
std::array<int, 4> numbersOf(const Wall& r) {
  return {r.x1, r.y1, r.x2, r.y2};
}
// The entry comes first and the destination second. A warp onto itself therefore repeats its first
// pair.
std::array<int, 4> numbersOf(const Warp& w) {
  return {w.x, w.y, w.destX, w.destY};
}

// The fifth and sixth header numbers are the start marker's place, and the last is the warp count.
// That count is 1, so exactly one warp record follows the header line.
constexpr std::string_view MarkerLevelBytes =
    "400,150,0,0,100,60,7,0,\"x\",1,0,0,0,1\r\n"
    "300,60,350,100\r\n";

// The pick-up goes by the colour shown under the pointer, not by what object is there. A warp's
// ring has the marker's colour 5 and so picks the marker up from 200 pixels away, while the same
// warp's middle does not.
TEST(Tools, LeftPressOnColourFivePicksTheStartMarkerUp) {
  const struct {
    const char* what;
    int x, y;
    bool picksUp;
  } cases[] = {
      {"the marker", 100, 60, true},
      {"a warp's outer colour-5 ring", 308, 60, true},
      {"a warp's colour-9 middle", 300, 60, false},
      {"nothing", 200, 100, false},
  };
  // Each case gets a session of its own, since a pick-up changes the level. The script steps
  // capture c by reference, which holds because run() is called inside the same pass of the loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession session;
    session.writeFile("marker.lev", MarkerLevelBytes);
    // The platform tool is selected first, to show that the pick-up works beside another tool. The
    // colour is checked before the press, so a change in the drawing fails here and not as a
    // puzzling pick-up failure.
    session.key("p").then(
        [&](EditorSession& s) { EXPECT_EQ(s.backend().shownPixel(c.x, c.y) == 5, c.picksUp); });
    session.press(c.x, c.y, LeftButton).then([&](EditorSession& s) {
      EXPECT_EQ(s.state.tools.start, c.picksUp);
      EXPECT_TRUE(s.state.tools.platform);  // the pick-up leaves the other tools on
    });
    // One right press then puts the marker down and takes the platform's first corner.
    session.release().click(150, 120, RightButton);
    // The marker follows the right press only if it was picked up: it lands on (150, 120) in the
    // first two cases and stays at (100, 60) in the others. The platform's corner is taken at x
    // 150 in all four.
    ASSERT_EQ(session.run("marker.lev"), EditorSession::ScriptDone);
    const LevelHeader& header = session.state.level.header;
    EXPECT_EQ(header.startX, c.picksUp ? 150 : 100);
    EXPECT_EQ(header.startY, c.picksUp ? 120 : 60);
    EXPECT_FALSE(session.state.tools.start);
    // Step 2 means the first corner is taken and the tool waits for the second one.
    EXPECT_EQ(session.state.toolStep, 2);
    EXPECT_EQ(session.state.firstCornerX, 150);
  }
}

// The right button takes the first corner and the left one the second. A press of both must do
// only the first, or it would make a rectangle without any size.
TEST(Tools, BothButtonsOnARectanglesFirstPointTakeTheCornerAndPlaceNothing) {
  EditorSession session;
  session.key("p").press(50, 50, BothButtons).then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.platformCount, 0);
    EXPECT_TRUE(s.state.tools.platform);
    EXPECT_EQ(s.state.toolStep, 2);
  });
  // The later left click completes the platform from the corner kept at (50, 50). This shows that
  // the double press lost nothing.
  session.release().click(80, 70, LeftButton);
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
  EXPECT_EQ(session.state.level.header.platformCount, 1);
  EXPECT_EQ(numbersOf(session.state.level.platforms[0]), (std::array{50, 50, 80, 70}));
  EXPECT_FALSE(session.state.tools.platform);
  // Placing the rectangle ends the tool and sets its step back to 0, so the next selection starts
  // with a first corner again.
  EXPECT_EQ(session.state.toolStep, 0);
}

TEST(Tools, BothButtonsOnTheWarpEntryPlaceAWarpOntoItself) {
  EditorSession session;
  session.clickButton("Warp").key(pc::KeyRight).click(60, 70, BothButtons);
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
  EXPECT_EQ(session.state.level.header.warpCount, 1);
  EXPECT_EQ(numbersOf(session.state.level.warps[0]), (std::array{80, 70, 80, 70}));
  EXPECT_FALSE(session.state.tools.warp);
  EXPECT_EQ(session.state.pendingWarpX, 0);
  EXPECT_EQ(session.state.pendingWarpY, 0);
}

// A difference in one coordinate is enough for the second corner. Only the very same point is
// refused, and then the tool stays on and waits for another click.
TEST(Tools, SecondCornerIsTakenAnywhereButOnTheFirst) {
  const struct {
    int x, y;
    bool placed;
  } cases[] = {
      {101, 50, true},  // one pixel right
      {100, 51, true},  // one pixel down
      {60, 20, true},   // above and to the left: stored as placed, x1 > x2 and y1 > y2
      {100, 50, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    EditorSession session;
    session.key("w").click(100, 50, RightButton).click(c.x, c.y, LeftButton);
    ASSERT_EQ(session.run(), EditorSession::ScriptDone);
    EXPECT_EQ(session.state.level.header.wallCount, c.placed ? 1 : 0);
    EXPECT_EQ(session.state.tools.wall, !c.placed);
    // A refused corner leaves the wall table empty, so there is no stored wall to compare.
    if (!c.placed) continue;
    EXPECT_EQ(numbersOf(session.state.level.walls[0]), (std::array{100, 50, c.x, c.y}));
  }
}

TEST(Tools, EscEndsTheTextToolAndTAsksForANewText) {
  EditorSession session;
  session.key("t").answer("Enter text:", "hello").answer("Enter color:", "3");
  session.key(pc::KeyEsc).click(100, 100, LeftButton).then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.textCount, 0);
    EXPECT_FALSE(s.state.tools.text);
  });
  session.key("t").answer("Enter text:", "\"a, b\"").answer("Enter color:", "4");
  session.click(120, 110, LeftButton);
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
  const LevelText& text = session.state.level.texts[0];
  EXPECT_EQ(session.state.level.header.textCount, 1);
  EXPECT_EQ(text.text, "a, b");
  EXPECT_EQ(text.color, 4);
  EXPECT_EQ(text.x, 120);
  EXPECT_EQ(text.y, 110);
}

// Each tool as selected, and for the two-point tools also with the first point taken.
const struct {
  // Shown as the trace, so a failure names the tool and the step it was in.
  const char* what;
  // A plain function pointer is enough because the lambdas below capture nothing. Each one must
  // leave its tool switched on, which the Esc test checks before it goes on.
  void (*select)(EditorSession&);
} ToolsOn[] = {
    {"Start", [](EditorSession& s) { s.clickButton("Start"); }},
    {"Finish", [](EditorSession& s) { s.clickButton("Finish"); }},
    {"Platform", [](EditorSession& s) { s.key("p"); }},
    {"Platform after its first corner",
     [](EditorSession& s) { s.key("p").click(40, 50, RightButton); }},
    {"Wall", [](EditorSession& s) { s.key("w"); }},
    {"Wall after its first corner",
     [](EditorSession& s) { s.key("w").click(40, 50, RightButton); }},
    {"Warp", [](EditorSession& s) { s.clickButton("Warp"); }},
    {"Warp after its entry",
     [](EditorSession& s) { s.clickButton("Warp").click(40, 50, RightButton); }},
    {"Text",
     [](EditorSession& s) { s.key("t").answer("Enter text:", "hi").answer("Enter color:", "3"); }},
};

// A flag for a further tool has to be added here too, or the Esc tests would not notice that it
// stays on.
bool anyToolOn(const ToolFlags& tools) {
  return tools.platform || tools.wall || tools.text || tools.warp || tools.start || tools.finish;
}

TEST(Tools, EscAloneEndsEachToolAndNothingIsPlaced) {
  for (const auto& tool : ToolsOn) {
    SCOPED_TRACE(tool.what);
    EditorSession session;
    std::string before;
    session.then([&](EditorSession& s) { before = formatLevel(s.state.level); });
    tool.select(session);
    session.then([](EditorSession& s) { EXPECT_TRUE(anyToolOn(s.state.tools)); });
    session.key(pc::KeyEsc).then([](EditorSession& s) { EXPECT_FALSE(anyToolOn(s.state.tools)); });
    // Neither button does anything afterwards, away from the start marker.
    session.click(150, 120, RightButton).click(160, 130, LeftButton).click(170, 140, BothButtons);
    ASSERT_EQ(session.run(), EditorSession::ScriptDone);
    EXPECT_FALSE(anyToolOn(session.state.tools));
    EXPECT_EQ(formatLevel(session.state.level), before);
  }
}

TEST(Tools, EscEndsAToolButItsLaterStepsOfThatFrameStillRun) {
  // The placing tools test their buttons after their Esc step, in the same frame.
  EditorSession session;
  session.clickButton("Start").press(100, 60, RightButton, pc::KeyEsc).release();
  session.clickButton("Finish").press(200, 70, RightButton, pc::KeyEsc).release();
  session.key("t").answer("Enter text:", "hi").answer("Enter color:", "3");
  session.press(120, 80, LeftButton, pc::KeyEsc).release();
  session.key("p").click(40, 50, RightButton).press(90, 95, LeftButton, pc::KeyEsc).release();
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
  const Level& level = session.state.level;
  EXPECT_EQ(level.header.startX, 100);
  EXPECT_EQ(level.header.goalX, 200);
  EXPECT_EQ(level.header.textCount, 1);
  EXPECT_EQ(level.texts[0].x, 120);
  EXPECT_EQ(level.header.platformCount, 1);
  EXPECT_EQ(numbersOf(level.platforms[0]), (std::array{40, 50, 90, 95}));
  EXPECT_FALSE(anyToolOn(session.state.tools));
}

// One row for each table of the level, so that the tests of the limits can run the same steps on
// all four.
struct Kind {
  // Also the stem of the message for a full table: an "s" is added to it, so it must match the
  // editor's wording.
  const char* name;
  // A pointer to member, so header.*kind.count reads this kind's own counter without a switch.
  int16_t LevelHeader::*count;
  void (*place)(EditorSession&);  // selects the tool and places one object at (10, 50)
};

// The platform row has to stay first, since two tests below use Kinds[0] and expect a platform.
const Kind Kinds[] = {
    {"platform", &LevelHeader::platformCount,
     [](EditorSession& s) { s.key("p").click(10, 50, RightButton).click(60, 70, LeftButton); }},
    {"wall", &LevelHeader::wallCount,
     [](EditorSession& s) { s.key("w").click(10, 50, RightButton).click(60, 70, LeftButton); }},
    {"warp", &LevelHeader::warpCount,
     [](EditorSession& s) {
       s.clickButton("Warp").click(10, 50, RightButton).click(60, 70, LeftButton);
     }},
    {"text", &LevelHeader::textCount,
     [](EditorSession& s) {
       s.key("t").answer("Enter text:", "new").answer("Enter color:", "2");
       s.click(10, 50, LeftButton);
     }},
};

// A full table must keep its count and its last entry, and the tool must still end.
TEST(Tools, AHundredAndFirstObjectIsNotPlaced) {
  for (const Kind& kind : Kinds) {
    SCOPED_TRACE(kind.name);
    EditorSession session;
    session.writeFile("full.lev", fullLevelBytes());
    kind.place(session);
    ASSERT_EQ(session.run("full.lev"), EditorSession::ScriptDone);
    const Level& level = session.state.level;
    // A count of 101 here would mean that an object was stored past the hundredth.
    EXPECT_EQ(level.header.*kind.count, 100);
    EXPECT_FALSE(anyToolOn(session.state.tools));
    // The last entries have x 100 and the text "t", while the new object would bring x 10 or the
    // text "new". An overwritten last slot would show here.
    EXPECT_EQ(level.platforms[99].x1, 100);
    EXPECT_EQ(level.walls[99].x1, 100);
    EXPECT_EQ(level.warps[99].x, 100);
    EXPECT_EQ(level.texts[99].text, "t");
    // The tool bar says why, right-aligned under the buttons.
    const std::string why = std::string("At most 100 ") + kind.name + "s";
    EXPECT_EQ(session.state.message, why);
    // At 8 pixels a character the text ends at x 630. "At most 100 walls" has 17 characters and so
    // starts at 630 - 136 = 494.
    EXPECT_TRUE(game::test::showsText(session.backend(), why,
                                      630 - 8 * static_cast<int>(why.size()), 14, 14));
  }
}

TEST(Tools, TheFullTablesMessageGoesWithEscOrTheNextChange) {
  for (const std::string& after : {pc::KeyEsc, std::string("6")}) {
    EditorSession session;
    session.writeFile("full.lev", fullLevelBytes());
    Kinds[0].place(session);
    session.key(after);
    ASSERT_EQ(session.run("full.lev"), EditorSession::ScriptDone);
    EXPECT_EQ(session.state.message, "");
    EXPECT_FALSE(game::test::showsText(session.backend(), "At most 100 platforms", 462, 14, 14));
  }
}

// With all four counts at -3, placing one object must give 1. Simply adding to the count would
// give -2.
TEST(Tools, ANegativeCountReadFromAFileCountsAsAnEmptyTable) {
  for (const Kind& kind : Kinds) {
    SCOPED_TRACE(kind.name);
    EditorSession session;
    session.writeFile("negative.lev", "400,150,0,0,0,0,7,0,\"x\",1,-3,-3,-3,-3\r\n");
    kind.place(session);
    ASSERT_EQ(session.run("negative.lev"), EditorSession::ScriptDone);
    EXPECT_EQ(session.state.level.header.*kind.count, 1);
  }
  // The count alone does not tell where the object went. This second run shows that it is in slot
  // 0 and not at a negative index.
  EditorSession session;
  session.writeFile("negative.lev", "400,150,0,0,0,0,7,0,\"x\",1,-3,-3,-3,-3\r\n");
  Kinds[0].place(session);
  ASSERT_EQ(session.run("negative.lev"), EditorSession::ScriptDone);
  EXPECT_EQ(numbersOf(session.state.level.platforms[0]), (std::array{10, 50, 60, 70}));
}

// Whether the text typed last is still on the prompt screen under a "Redo from start".
void expectRedo(EditorSession& session) {
  // The check is a script step itself, so it has to be queued right after the refused answer and
  // before the next one is typed.
  session.then([](EditorSession& s) {
    EXPECT_NE(promptTextBeforeCursor(s.machine).find("Redo from start"), std::string::npos);
  });
}

// A level file puts its texts and names between double quotes, so a quote inside one would break
// the record. Each of the three prompts is given such an answer, must ask again, and then takes a
// plain one.
TEST(Tools, DoubleQuotesInTextsAndLevelNamesAreRefused) {
  EditorSession session;
  session.key("t").answer("Enter text:", "say \"hi\"");
  expectRedo(session);
  session.answer("Enter text:", "say hi").answer("Enter color:", "1").click(10, 50, LeftButton);
  session.clickButton("Settings").pressButton("Next lev");
  session.answer("Enter next level filename:", "a\"b");
  expectRedo(session);
  session.answer("Enter next level filename:", "b.lev").release();
  // New clears the next level's name "b.lev" that was just set. Save asks for a next level only
  // while there is none, so without this step the third prompt would not appear.
  session.clickButton("Return to editor").clickButton("New");
  session.pressButton("Save").answer("Enter next level filename(X for final level):", "x\"y");
  expectRedo(session);
  session.answer("Enter next level filename(X for final level):", "x");
  session.answer("Enter filename:", "saved.lev").release();
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
  EXPECT_EQ(session.state.level.header.nextLevel, "x");
  // New has also removed the text placed earlier: all four counts in the saved file are 0.
  EXPECT_EQ(session.readFile("saved.lev"), "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
}

// Every pixel of the box (x, y)-(x + w, y + h) of the last picture is 0 or `colour`, and at least
// one is `colour`.
void expectOnlyColour(const platform::HeadlessBackend& backend, int x, int y, int w, int h,
                      int colour) {
  int seen = 0;
  for (int py = y; py <= y + h; ++py) {
    for (int px = x; px <= x + w; ++px) {
      const int shown = backend.shownPixel(px, py);
      if (shown == colour) {
        ++seen;
      } else {
        EXPECT_EQ(shown, 0) << "at " << px << "," << py;
      }
    }
  }
  EXPECT_GT(seen, 0);
}

// The level keeps the number that was typed, and only the drawing limits it to 15. A saved file
// therefore still has the 20.
TEST(Tools, ColoursBelowMinusOneAreRefusedAndThoseAbove15AreStoredAndDrawnAs15) {
  EditorSession session;
  session.key("t").answer("Enter text:", "AB").answer("Enter color:", "-2");
  expectRedo(session);
  session.answer("Enter color:", "20").click(300, 100, LeftButton);
  session.pressButton("BG col").answer("Enter color:", "-3");
  expectRedo(session);
  session.answer("Enter color:", "20").release();
  session.pressButton("TiboCol").answer("Enter color:", "18").release();
  // No button is pressed: this only moves the pointer to where Tibo is expected.
  session.press(500, 100, 0).key("k").then([](EditorSession& s) {
    // Two characters are 16 pixels wide, so the box holds "AB" with a small margin.
    expectOnlyColour(s.backend(), 300, 100, 18, 9, 15);
    EXPECT_EQ(s.backend().shownBackground(), 15);
    EXPECT_EQ(s.backend().shownPixel(501, 100), 15);  // Tibo's body at the pointer
  });
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
  const LevelHeader& header = session.state.level.header;
  EXPECT_EQ(session.state.level.texts[0].color, 20);
  EXPECT_EQ(header.backgroundColor, 20);
  EXPECT_EQ(header.tiboColor, 18);
}

TEST(Tools, ColoursBelowTheDisplaysRangeFromAFileAreDrawnAs15) {
  EditorSession session;
  // A prompt would refuse these negative colours, but a file can bring them in. Loading accepts
  // them, and the drawing has to cope.
  session.writeFile("odd.lev", "400,150,0,0,0,0,-7,-2,\"x\",1,0,0,1,0\r\n300,100,\"AB\",-5\r\n");
  session.press(500, 100, 0).key("k").then([](EditorSession& s) {
    expectOnlyColour(s.backend(), 300, 100, 18, 9, 15);
    EXPECT_EQ(s.backend().shownBackground(), 15);
  });
  session.clickButton("Quit");
  // The script ends with Quit, so run() returns the editor's own exit status and not ScriptDone.
  EXPECT_EQ(session.run("odd.lev"), 0);
}

}  // namespace
}  // namespace tibo::editor::test
