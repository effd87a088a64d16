// F6: the level's size typed on the prompt screen, and what the new frame leaves outside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/keyboard.h"
#include "pc/pc_scan_codes.h"
#include "tests/editor/editor_session.h"

namespace tibo::editor::test {
namespace {

const std::string F6 = pc::scanCodeKey(pc::functionKey(6));
constexpr std::string_view Question = "Level size (width, height):";

// Start at (150, 60), goal at (100, 20), platform 1 at (20, 50)-(180, 60), warp 1 from (50, 40) to
// (190, 70), text 1 at (10, 10).
constexpr std::string_view SmallLevel =
    "200,75,100,20,150,60,7,0,\"x\",1,0,1,1,1\r\n"
    "20,50,180,60\r\n"
    "50,40,190,70\r\n"
    "10,10,\"hi\",15\r\n";

TEST(LevelSize, ATypedSizeIsSavedAndIsOneUndoStep) {
  EditorSession session;
  session.key(F6).answer(Question, "1000, 300").idle();
  session.then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.width, 1000);
    EXPECT_EQ(s.state.level.header.height, 300);
    EXPECT_EQ(s.machine.mode(), pc::ScreenMode::Game);
    EXPECT_EQ(s.state.message, "") << "nothing lies outside";
  });
  session.key(pc::KeyCtrlZ).then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.width, 200);
    EXPECT_EQ(s.state.level.header.height, 75);
  });
  session.key(pc::KeyCtrlY);
  session.pressButton("Save").answer("Enter next level filename(X for final level):", "x");
  session.answer("Enter filename:", "big.lev").release();
  session.clickButton("Quit");
  ASSERT_EQ(session.run(), 0);
  EXPECT_EQ(session.readFile("big.lev"), "1000,300,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
}

TEST(LevelSize, AnswersOutsideOneTo32767OrNotTwoNumbersAreAskedAgain) {
  EditorSession session;
  session.key(F6);
  int refusals = 0;
  for (const char* refused :
       {"0, 300", "300, 0", "-5, 100", "40000, 100", "300", "300, 200, 1", "wide, 100"}) {
    ++refusals;
    session.answer(Question, refused).then([refused, refusals](EditorSession& s) {
      const std::string screen = promptTextBeforeCursor(s.machine);
      int redos = 0;
      for (size_t at = screen.find("Redo from start"); at != std::string::npos;
           at = screen.find("Redo from start", at + 1)) {
        ++redos;
      }
      EXPECT_EQ(redos, refusals) << refused;
      EXPECT_TRUE(screen.ends_with(Question)) << refused;
    });
  }
  session.answer(Question, "32767, 1").idle().then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.width, 32767);
    EXPECT_EQ(s.state.level.header.height, 1);
  });
  // An empty answer keeps the size and changes nothing.
  session.key(F6).answer(Question, "").idle().then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.width, 32767);
    EXPECT_EQ(s.state.level.header.height, 1);
    EXPECT_EQ(s.state.history.undoCount(), 1u);
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run(), 0);
}

TEST(LevelSize, WhatTheNewFrameLeavesOutsideIsNamedUnderTheToolBar) {
  EditorSession session;
  session.writeFile("small.lev", SmallLevel);
  // 120 x 45: the start, the platform's right corner and the warp's destination fall outside; the
  // goal and the text stay in.
  session.idle().key(F6).answer(Question, "120, 45").idle().then([](EditorSession& s) {
    const std::string expected = "Outside the level: start, platform 1, warp 1";
    EXPECT_EQ(s.state.message, expected);
    EXPECT_TRUE(showsToolBarMessage(s.backend(), expected));
  });
  // Growing it back takes everything in again and says nothing.
  session.key(F6).answer(Question, "200, 75").idle().then([](EditorSession& s) {
    EXPECT_EQ(s.state.message, "");
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("small.lev"), 0);
}

// Esc gives the question up, at once or after typing or a refused answer: nothing changes, and
// there is no undo step.
TEST(LevelSize, EscGivesTheQuestionUpAndChangesNothing) {
  const struct {
    const char* what;
    std::vector<std::string> refused;  // answers typed with Enter first
    std::string typed;                 // then these keys, Esc last
  } cases[] = {
      {"at once", {}, "\x1b"},
      {"after typing", {}, "500, 90\x1b"},
      {"after a refused answer", {"0, 0"}, "\x1b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession session;
    session.writeFile("small.lev", SmallLevel);
    session.idle().key(F6);
    for (const std::string& answer : c.refused) session.answer(Question, answer);
    session.answerKey(Question, c.typed).idle().then([](EditorSession& s) {
      EXPECT_EQ(s.machine.mode(), pc::ScreenMode::Game);
      EXPECT_EQ(s.state.level.header.width, 200);
      EXPECT_EQ(s.state.level.header.height, 75);
      EXPECT_EQ(s.state.history.undoCount(), 0u);
      EXPECT_EQ(s.state.message, "");
    });
    // The next question is asked afresh.
    session.key(F6).answer(Question, "300, 100").idle().clickButton("Quit");
    ASSERT_EQ(session.run("small.lev"), 0);
    EXPECT_EQ(session.state.level.header.width, 300);
    EXPECT_EQ(session.state.history.undoCount(), 1u);
  }
}

}  // namespace
}  // namespace tibo::editor::test
