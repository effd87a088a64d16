// The Select tool ("s"): picking the topmost object, dragging to move or resize it, the edits of
// the selection (Del, Ctrl+D, Ctrl+C and Ctrl+V, Enter) and each as one undo step.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "level/level_bytes.h"
#include "pc/keyboard.h"
#include "pc/pc_scan_codes.h"
#include "tests/editor/editor_session.h"
#include "tests/editor/example_levels.h"

namespace tibo::editor::test {
namespace {

using Point = std::pair<int, int>;

const std::string Delete = pc::scanCodeKey(pc::ScanCode::Delete);

// The goal at (400, 100), the start at (50, 50); one wall, two platforms (the second drawn
// right-to-left and bottom-to-top), one warp, one text.
std::string levelWith(const std::string& wall, const std::string& platforms,
                      const std::string& warp = "500,50,550,150",
                      const std::string& text = "20,170,\"hi\",14") {
  return "640,200,400,100,50,50,7,0,\"x\",1,1,2,1,1\r\n" + wall + "\r\n" + platforms + "\r\n" +
         warp + "\r\n" + text + "\r\n";
}

const std::string Wall = "120,90,140,130";  // over the first platform
const std::string Platforms = "100,100,200,120\r\n250,180,150,150";
const std::string Layered = levelWith(Wall, Platforms);

// A drag with the left button from the first point through the others, then the release.
void drag(EditorSession& session, const std::vector<Point>& points) {
  for (auto [x, y] : points) session.press(x, y, LeftButton);
  session.release();
}

TEST(SelectTool, DraggingMovesOrResizesTheObjectPressed) {
  const struct {
    const char* what;
    bool grid;
    std::vector<Point> points;
    std::string expected;
  } cases[] = {
      {"a platform moved by its middle",
       false,
       {{150, 110}, {160, 115}, {180, 140}},
       levelWith(Wall, "130,130,230,150\r\n250,180,150,150")},
      {"a platform resized by its bottom-right corner, 4 pixels off",
       false,
       {{196, 124}, {250, 160}},
       levelWith(Wall, "100,100,250,160\r\n250,180,150,150")},
      {"a corner dragged past the opposite one: the corners come out in order",
       false,
       {{102, 98}, {300, 150}},
       levelWith(Wall, "200,120,300,150\r\n250,180,150,150")},
      {"a right-to-left platform resized: in order, so solid",
       false,
       {{150, 150}, {140, 140}},
       levelWith(Wall, "100,100,200,120\r\n140,140,250,180")},
      {"the wall over the level, moved on the grid: its first corner on 10s, its size kept",
       true,
       {{130, 95}, {154, 128}},
       levelWith("140,120,160,160", Platforms)},
      {"a platform resized on the grid",
       true,
       {{200, 120}, {247, 163}},
       levelWith(Wall, "100,100,250,160\r\n250,180,150,150")},
      {"a warp's destination alone",
       false,
       {{550, 150}, {560, 140}},
       levelWith(Wall, Platforms, "500,50,560,140")},
      {"a warp's entry alone",
       false,
       {{500, 50}, {480, 60}},
       levelWith(Wall, Platforms, "480,60,550,150")},
      {"a text",
       false,
       {{25, 174}, {35, 164}},
       levelWith(Wall, Platforms, "500,50,550,150", "30,160,\"hi\",14")},
      {"the start marker",
       false,
       {{50, 50}, {70, 60}},
       "640,200,400,100,70,60,7,0,\"x\",1,1,2,1,1\r\n" + Wall + "\r\n" + Platforms +
           "\r\n500,50,550,150\r\n20,170,\"hi\",14\r\n"},
      {"the goal by its banner",
       false,
       {{450, 105}, {440, 95}},
       "640,200,390,90,50,50,7,0,\"x\",1,1,2,1,1\r\n" + Wall + "\r\n" + Platforms +
           "\r\n500,50,550,150\r\n20,170,\"hi\",14\r\n"},
      {"dragged over the tool bar's New: no button is pressed",
       false,
       {{150, 110}, {30, 5}},
       levelWith(Wall, "-20,-5,80,15\r\n250,180,150,150")},
      {"a click without a move changes nothing", false, {{150, 110}}, Layered},
      {"a press on nothing moves nothing", false, {{600, 20}, {620, 40}}, Layered},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession session;
    session.writeFile("a.lev", Layered);
    session.key("s");
    if (c.grid) session.key("g");
    drag(session, c.points);
    session.then([&](EditorSession& s) {
      EXPECT_EQ(formatLevel(s.state.level), c.expected);
      // However many frames it took, the drag is one step back.
      EXPECT_EQ(s.state.history.undoCount(), c.expected == Layered ? 0u : 1u);
    });
    session.key(pc::KeyCtrlZ).clickButton("Quit");
    ASSERT_EQ(session.run("a.lev"), 0);
    EXPECT_EQ(formatLevel(session.state.level), Layered);
  }
}

TEST(SelectTool, DelRemovesTheSelectionOrElseWhatIsUnderThePointer) {
  const std::string warpAndText = "\r\n500,50,550,150\r\n20,170,\"hi\",14\r\n";
  const struct {
    const char* what;
    Point press;
    Point del;
    std::string expected;
  } cases[] = {
      {"the wall over the platform, wherever the pointer is then",
       {130, 110},
       {620, 190},
       "640,200,400,100,50,50,7,0,\"x\",1,0,2,1,1\r\n" + Platforms + warpAndText},
      {"a warp by its destination",
       {550, 150},
       {620, 190},
       "640,200,400,100,50,50,7,0,\"x\",1,1,2,1,0\r\n" + Wall + "\r\n" + Platforms +
           "\r\n20,170,\"hi\",14\r\n"},
      {"not the start marker", {50, 50}, {620, 190}, Layered},
      {"not the goal, by its pole", {401, 120}, {620, 190}, Layered},
      {"with nothing selected, the object under the pointer",
       {600, 20},
       {180, 160},
       "640,200,400,100,50,50,7,0,\"x\",1,1,1,1,1\r\n" + Wall + "\r\n100,100,200,120" +
           warpAndText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession session;
    session.writeFile("a.lev", Layered);
    session.key("s").click(c.press.first, c.press.second, LeftButton);
    session.press(c.del.first, c.del.second, 0, Delete).clickButton("Quit");
    ASSERT_EQ(session.run("a.lev"), 0);
    EXPECT_EQ(formatLevel(session.state.level), c.expected);
  }
}

TEST(SelectTool, DuplicateAndTextEditAreOneStepEach) {
  EditorSession session;
  session.writeFile("a.lev", Layered);
  session.key("s").click(150, 110, LeftButton).key(pc::KeyCtrlD).key(pc::KeyCtrlD);
  // The second duplicate is of the first, so it lies 40 pixels off.
  session.then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.platformCount, 4);
    EXPECT_EQ(
        formatLevel(s.state.level),
        "640,200,400,100,50,50,7,0,\"x\",1,1,4,1,1\r\n" + Wall + "\r\n" + Platforms +
            "\r\n120,120,220,140\r\n140,140,240,160\r\n500,50,550,150\r\n20,170,\"hi\",14\r\n");
  });
  // A warp goes with both its ends.
  session.click(500, 50, LeftButton).key(pc::KeyCtrlD).then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.warpCount, 2);
    EXPECT_EQ(s.state.level.warps[1], (Warp{520, 70, 570, 170}));
  });
  session.click(25, 174, LeftButton).key(pc::KeyEnter);
  session.answer("Enter text:", "\"hello, you\"").answer("Enter color:", "3");
  session.then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.texts[0].text, "hello, you");
    EXPECT_EQ(s.state.level.texts[0].color, 3);
    EXPECT_EQ(s.state.level.texts[0].x, 20);
    EXPECT_EQ(s.state.history.undoCount(), 4u);
  });
  session.key(pc::KeyCtrlZ).key(pc::KeyCtrlZ).key(pc::KeyCtrlZ).then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.platformCount, 3);
    EXPECT_EQ(s.state.level.texts[0].text, "hi");
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("a.lev"), 0);
}

TEST(SelectTool, CopyPastesIntoAnotherLevelLoadedInTheSameRun) {
  EditorSession session;
  session.writeFile("a.lev", Layered);
  session.writeFile("b.lev", "400,150,0,0,0,0,7,0,\"x\",1,0,2,0,0\r\n0,50,10,60\r\n0,70,10,80\r\n");
  // The right-to-left platform, put at the pointer by its top-left point, twice: the second time
  // on the grid.
  session.key("s").click(180, 160, LeftButton).key(pc::KeyCtrlC);
  session.pressButton("Load").answer("Enter filename:", "b.lev").release();
  // The selection was of the other level: it goes, though b.lev has a second platform too.
  session.then([](EditorSession& s) { EXPECT_FALSE(s.state.select.selected.has_value()); });
  session.press(30, 40, 0, pc::KeyCtrlV).key("g").press(64, 96, 0, pc::KeyCtrlV);
  session.pressButton("Save").answer("Enter filename:", "b.lev").release();
  session.then([](EditorSession& s) {
    EXPECT_EQ(s.readFile("b.lev"),
              "400,150,0,0,0,0,7,0,\"x\",1,0,4,0,0\r\n0,50,10,60\r\n0,70,10,80\r\n130,70,30,40\r\n"
              "160,130,60,100\r\n");
    EXPECT_EQ(s.state.history.undoCount(), 3u);  // the load and two pastes
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("a.lev"), 0);
}

TEST(SelectTool, TableFullIsSaidAndNothingPlaced) {
  EditorSession session;
  session.writeFile("full.lev", fullLevelBytes());
  // Text 100 lies over text 99; the walls and platforms under the tool bar cannot be pressed.
  session.key("s").click(104, 12, LeftButton).key(pc::KeyCtrlD).then([](EditorSession& s) {
    EXPECT_EQ(s.state.message, "At most 100 texts");
    EXPECT_EQ(s.state.level.header.textCount, 100);
    EXPECT_EQ(s.state.history.undoCount(), 0u);
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("full.lev"), 0);
}

TEST(SelectTool, SOnAndOffEscAndTheOtherToolsEndIt) {
  const struct {
    const char* what;
    std::vector<std::string> keys;
    bool on;
  } cases[] = {
      {"s turns it on", {"s"}, true},
      {"s again turns it off", {"s", "s"}, false},
      {"Esc ends it", {"s", pc::KeyEsc}, false},
      {"p ends it", {"s", "p"}, false},
      {"t ends it", {"s", "t"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession session;
    session.writeFile("a.lev", Layered);
    session.key("s").click(150, 110, LeftButton);
    for (size_t i = 1; i < c.keys.size(); ++i) {
      session.key(c.keys[i]);
      if (c.keys[i] == "t") session.answer("Enter text:", "a").answer("Enter color:", "1");
    }
    session.then([&](EditorSession& s) {
      EXPECT_EQ(s.state.tools.select, c.on);
      EXPECT_EQ(s.state.select.selected.has_value(), c.on);
    });
    session.clickButton("Quit");
    ASSERT_EQ(session.run("a.lev"), 0);
  }
}

// Esc at either of the text edit's questions leaves the text as it was, with no undo step.
TEST(SelectTool, EscAtTheTextEditsQuestionsLeavesTheText) {
  for (const bool atColour : {false, true}) {
    SCOPED_TRACE(atColour ? "at the colour" : "at the text");
    EditorSession session;
    session.writeFile("a.lev", Layered);
    session.key("s").click(25, 174, LeftButton).key(pc::KeyEnter);
    if (atColour) {
      session.answer("Enter text:", "bye").answerKey("Enter color:", "3\x1b");
    } else {
      session.answerKey("Enter text:", "bye\x1b");
    }
    session.idle().then([](EditorSession& s) {
      EXPECT_EQ(s.machine.mode(), pc::ScreenMode::Game);
      EXPECT_EQ(s.state.level.texts[0].text, "hi");
      EXPECT_EQ(s.state.level.texts[0].color, 14);
      EXPECT_EQ(s.state.history.undoCount(), 0u);
    });
    session.clickButton("Quit");
    ASSERT_EQ(session.run("a.lev"), 0);
    EXPECT_EQ(formatLevel(session.state.level), Layered);
  }
}

}  // namespace
}  // namespace tibo::editor::test
