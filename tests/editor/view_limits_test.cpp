// The mouse wheel scrolls like the arrows, and nothing the editor does leaves the 16-bit range.
#include <gtest/gtest.h>

#include "pc/keyboard.h"
#include "tests/editor/editor_session.h"

namespace tibo::editor::test {
namespace {

TEST(ViewLimits, TheWheelScrollsAsTheArrowsDo) {
  const struct {
    int down, right;
    int scrollX, scrollY;
  } cases[] = {
      {1, 0, 0, 15}, {3, 0, 0, 45},   {-2, 0, 0, -30},
      {0, 1, 20, 0}, {0, -4, -80, 0}, {2, -1, -20, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.down << " down, " << c.right << " right");
    EditorSession session;
    session.wheel(c.down, c.right).idle();
    ASSERT_EQ(session.run(), EditorSession::ScriptDone);
    EXPECT_EQ(session.state.scrollX, c.scrollX);
    EXPECT_EQ(session.state.scrollY, c.scrollY);
  }
  // The same picture as after the arrows.
  EditorSession byWheel;
  byWheel.wheel(2, 1).idle();
  ASSERT_EQ(byWheel.run(), EditorSession::ScriptDone);
  EditorSession byArrows;
  byArrows.key(pc::KeyDown, 2).key(pc::KeyRight).idle();
  ASSERT_EQ(byArrows.run(), EditorSession::ScriptDone);
  EXPECT_TRUE(byWheel.backend().shownPixels() == byArrows.backend().shownPixels());
}

TEST(ViewLimits, SizesStayInTheSixteenBitRange) {
  EditorSession session;
  session.writeFile("wide.lev", "32760,32760,100,20,20,50,14,1,\"x\",1,0,0,0,0\r\n");
  session.key("6").key("2").pressButton("Save").answer("Enter filename:", "out.lev").release();
  ASSERT_EQ(session.run("wide.lev"), EditorSession::ScriptDone);
  EXPECT_EQ(session.readFile("out.lev"), "32760,32760,100,20,20,50,14,1,\"x\",1,0,0,0,0\r\n");
  EXPECT_TRUE(session.state.history.undoCount() == 0);
}

TEST(ViewLimits, ScrollingStopsAtTheRangesEnds) {
  // 1,700 steps of 20 would reach 34,000; the last one that fits ends at 32,760. Upwards the steps
  // of 15 stop at -32,760.
  EditorSession session;
  session.key(pc::KeyRight, 1700).wheel(0, 5).key(pc::KeyUp, 2200).wheel(-3, 0);
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
  EXPECT_EQ(session.state.scrollX, 32760);
  EXPECT_EQ(session.state.scrollY, -32760);
}

TEST(ViewLimits, NothingIsPlacedPastTheRange) {
  // At scroll 32,760 the pointer's x 10 is level x 32,770: every tool leaves the level alone
  // there, and places at x 7 (32,767) as usual.
  EditorSession session;
  session.key(pc::KeyRight, 1638).then([](EditorSession& s) { EXPECT_EQ(s.state.scrollX, 32760); });
  session.clickButton("Start").click(10, 50, RightButton).key(pc::KeyEsc);
  session.clickButton("Finish").click(10, 50, RightButton).key(pc::KeyEsc);
  session.clickButton("Warp").click(10, 50, RightButton).click(7, 50, RightButton);
  session.click(10, 60, LeftButton).key(pc::KeyEsc);
  session.key("p").click(10, 50, RightButton).click(7, 50, RightButton);
  session.click(10, 70, LeftButton).key(pc::KeyEsc);
  session.key("t").answer("Enter text:", "far").answer("Enter color:", "3");
  session.click(10, 50, LeftButton).key(pc::KeyEsc);
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
  const Level& level = session.state.level;
  EXPECT_EQ(level.header.startX, 0);
  EXPECT_EQ(level.header.goalX, 0);
  EXPECT_EQ(level.header.warpCount, 0);
  EXPECT_EQ(level.header.platformCount, 0);
  EXPECT_EQ(level.header.textCount, 0);
  EXPECT_EQ(session.state.pendingWarpX, 32767);
  EXPECT_EQ(session.state.firstCornerX, 32767);
}

}  // namespace
}  // namespace tibo::editor::test
