// A level built with the mouse and saved is the file the game plays.
#include <gtest/gtest.h>

#include "pc/keyboard.h"
#include "tests/editor/editor_session.h"

#include "tests/game/game_harness.h"

namespace tibo::editor::test {
namespace {

// Two platforms, a wall, a warp, a text, the start and the goal, placed at scroll 0 (so working
// pointer positions are level positions) on a level made 600 x 150 by the size keys, with the
// gravity and the next level set on the Settings panel.
void buildLevel(EditorSession& session) {
  session.key("6", 20).key("2", 5);
  session.clickButton("Start").click(40, 40, RightButton);
  session.key("p").click(0, 60, RightButton).click(300, 80, LeftButton);
  session.key("p").click(380, 60, RightButton).click(590, 80, LeftButton);
  session.key("w").click(100, 100, RightButton).click(140, 120, LeftButton);
  session.clickButton("Warp").click(250, 50, RightButton).click(420, 30, LeftButton);
  session.key("t").answer("Enter text:", "Warp").answer("Enter color:", "15");
  session.click(230, 25, LeftButton);
  session.clickButton("Finish").click(450, 30, RightButton);
  session.clickButton("Settings");
  session.pressButton("Gravity").answer("Enter gravity:", "0.75").release();
  session.pressButton("Next lev").answer("Enter next level filename:", "x").release();
  session.clickButton("Return to editor");
  session.pressButton("Save").answer("Enter filename:", "built.lev").release();
}

constexpr std::string_view BuiltLevelBytes =
    "600,150,450,30,40,40,7,0,\"x\",.75,1,2,1,1\r\n"
    "100,100,140,120\r\n"
    "0,60,300,80\r\n"
    "380,60,590,80\r\n"
    "250,50,420,30\r\n"
    "230,25,\"Warp\",15\r\n";

TEST(BuildAndPlay, LevelBuiltWithTheMouseIsSavedAsExpected) {
  EditorSession session;
  buildLevel(session);
  session.clickButton("Quit");
  ASSERT_EQ(session.run(), 0);
  EXPECT_EQ(session.readFile("built.lev"), BuiltLevelBytes);
  EXPECT_EQ(session.state.fileName, "built.lev");
}

TEST(BuildAndPlay, GamePlaysTheSavedLevelFromStartToGoal) {
  EditorSession session;
  buildLevel(session);
  session.clickButton("Quit");
  ASSERT_EQ(session.run(), 0);

  game::test::GameHarness play;
  play.writeFile("built.lev", session.readFile("built.lev"));
  // Tibo lands on the first platform, three steers carry him into the warp, which drops him on
  // the second platform inside the goal; the victory screen then ends on a key.
  for (long frame : {10, 11, 12}) play.backend.keyAt(frame, pc::KeyRight);
  play.backend.keyAt(60, " ");
  EXPECT_EQ(play.run("built.lev", 200), 0);
  EXPECT_FALSE(play.endedAtFrameLimit());
  EXPECT_EQ(play.game.state.goalReached, 1);
  const game::GameState& atGoal = play.game.state;
  EXPECT_GT(atGoal.tiboX, 450);
  EXPECT_LT(atGoal.tiboX, 550);
  const std::string_view victory = "You beat Tibo 2!! Noice!!";
  const int centred = 320 - 4 * static_cast<int>(victory.size());
  EXPECT_TRUE(game::test::showsText(play.backend, victory, centred, 60, 15));
}

}  // namespace
}  // namespace tibo::editor::test
