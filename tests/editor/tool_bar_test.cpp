// The ten buttons of the tool bar: where each one lies, its label, and that it acts only with the
// pointer strictly inside.
#include <gtest/gtest.h>

#include <string_view>

#include "tests/editor/editor_session.h"
#include "tests/editor/example_levels.h"
#include "tests/game/game_harness.h"

namespace tibo::editor::test {
namespace {

using game::test::showsText;

void noQuestions(EditorSession&) {}

// Every button spans y 0..9. `answer` gives what a press asks for; `acted` tells from the run
// (started on the example level with the Platform tool on) whether the button acted.
const struct {
  std::string_view label;
  int x1, x2;
  void (*answer)(EditorSession&);
  bool (*acted)(EditorSession&, int status);
} ToolBar[] = {
    {"New", 0, 63, noQuestions,
     [](EditorSession& s, int) { return s.state.level.header.wallCount == 0; }},
    {"Load", 66, 129, [](EditorSession& s) { s.answer("Enter filename:", "example.lev"); },
     [](EditorSession& s, int) { return s.state.fileName == "example.lev"; }},
    {"Save", 132, 194, [](EditorSession& s) { s.answer("Enter filename:", "saved.lev"); },
     [](EditorSession& s, int) { return s.state.fileName == "saved.lev"; }},
    {"Start", 197, 260, noQuestions, [](EditorSession& s, int) { return s.state.tools.start; }},
    {"Finish", 263, 324, noQuestions, [](EditorSession& s, int) { return s.state.tools.finish; }},
    {"Warp", 327, 399, noQuestions, [](EditorSession& s, int) { return s.state.tools.warp; }},
    {"BG col", 402, 463, [](EditorSession& s) { s.answer("Enter color:", "3"); },
     [](EditorSession& s, int) { return s.state.level.header.backgroundColor == 3; }},
    {"TiboCol", 466, 524, [](EditorSession& s) { s.answer("Enter color:", "3"); },
     [](EditorSession& s, int) { return s.state.level.header.tiboColor == 3; }},
    {"Settings", 527, 599, [](EditorSession& s) { s.pressButton("Return to editor"); },
     [](EditorSession& s, int) { return !s.state.tools.platform; }},
    {"Quit", 602, 638, noQuestions, [](EditorSession&, int status) { return status == 0; }},
};

TEST(ToolBar, EachButtonActsOnlyWithThePointerStrictlyInsideItsEdges) {
  for (const auto& button : ToolBar) {
    const int midX = (button.x1 + button.x2) / 2;
    const struct {
      int x, y;
      bool inside;
    } places[] = {
        {button.x1, 5, false}, {button.x1 + 1, 5, true}, {button.x2 - 1, 5, true},
        {button.x2, 5, false}, {midX, 0, false},         {midX, 1, true},
        {midX, 8, true},       {midX, 9, false},
    };
    for (const auto& place : places) {
      SCOPED_TRACE(::testing::Message() << button.label << " at " << place.x << ", " << place.y);
      EditorSession session;
      session.writeFile("example.lev", ExampleLevelBytes);
      // A press asks its questions, or the script breaks; a press that does not come breaks it as
      // well, at the answer it expected.
      session.key("p").press(place.x, place.y, LeftButton);
      if (place.inside) button.answer(session);
      session.release();
      const int status = session.run("example.lev");
      EXPECT_EQ(button.acted(session, status), place.inside);
      const bool quits = place.inside && button.label == "Quit";
      EXPECT_EQ(status, quits ? 0 : EditorSession::ScriptDone);
    }
  }
}

TEST(ToolBar, EachButtonShowsItsLabel) {
  EditorSession session;
  session.press(300, 100, 0).then([](EditorSession& s) {
    // A raised button's label starts one pixel right of its left edge.
    for (const auto& button : ToolBar) {
      EXPECT_TRUE(showsText(s.backend(), button.label, button.x1 + 1, 0, 15)) << button.label;
    }
  });
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
}

}  // namespace
}  // namespace tibo::editor::test
