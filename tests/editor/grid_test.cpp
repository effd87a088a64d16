// The grid ("g"): every point a tool places snaps to 10 level pixels while it is on.
#include <gtest/gtest.h>

#include <cstdint>

#include "editor/grid.h"
#include "level/level_bytes.h"
#include "tests/editor/editor_session.h"

namespace tibo::editor::test {
namespace {

TEST(Grid, SnapsEveryPointThatAToolPlacesUntilTurnedOff) {
  EditorSession session;
  session.key("g");
  session.key("p").click(103, 57, RightButton).click(148, 92, LeftButton);
  session.key("w").click(14, 24, RightButton).click(-3, 36, LeftButton);
  session.clickButton("Start").click(33, 47, RightButton);
  session.clickButton("Finish").click(77, 66, RightButton);
  session.clickButton("Warp").click(12, 13, RightButton).click(26, 194, LeftButton);
  session.key("t").answer("Enter text:", "a").answer("Enter color:", "2");
  session.click(45, 45, LeftButton);
  // Off again, a point is taken as it is.
  session.key("g").key("p").click(103, 57, RightButton).click(148, 92, LeftButton);
  session.clickButton("Quit");
  ASSERT_EQ(session.run(), 0);
  EXPECT_EQ(formatLevel(session.state.level),
            "200,75,80,70,30,50,7,0,\"\",1,1,2,1,1\r\n"
            "10,20,0,40\r\n"
            "100,60,150,90\r\n103,57,148,92\r\n"
            "10,10,30,190\r\n"
            "50,50,\"a\",2\r\n");
}

TEST(Grid, SnapsToTheNearestTenThatFitsSixteenBits) {
  const struct {
    int16_t value;
    int16_t snapped;
  } cases[] = {
      {0, 0},     {4, 0},         {5, 10},        {-4, 0},        {-5, -10},
      {-15, -20}, {32764, 32760}, {32765, 32760}, {32767, 32760}, {-32768, -32760},
  };
  for (const auto& c : cases) EXPECT_EQ(snapToGrid(c.value), c.snapped) << c.value;
}

}  // namespace
}  // namespace tibo::editor::test
