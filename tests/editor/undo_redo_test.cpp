// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z: every change of the level is one step back and forth.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "pc/keyboard.h"
#include "pc/pc_scan_codes.h"
#include "tests/editor/editor_session.h"
#include "tests/editor/example_levels.h"

namespace tibo::editor::test {
namespace {

const std::string Delete = pc::scanCodeKey(pc::ScanCode::Delete);

// A step has to make exactly one change to the example level and end on the editor's main screen,
// because the undo keys are typed straight after it.
struct StepCase {
  const char* what;
  std::function<void(EditorSession&)> step;
};

// The values must differ from what the example level already has, or the step would change nothing
// and the test would stop being useful.
const StepCase Steps[] = {
    {"platform",
     [](EditorSession& s) { s.key("p").click(30, 20, RightButton).click(90, 50, LeftButton); }},
    {"wall",
     [](EditorSession& s) { s.key("w").click(30, 20, RightButton).click(90, 50, LeftButton); }},
    {"text",
     [](EditorSession& s) {
       s.key("t").answer("Enter text:", "hi").answer("Enter color:", "3").click(60, 70, LeftButton);
     }},
    {"warp",
     [](EditorSession& s) {
       s.clickButton("Warp").click(150, 30, RightButton).click(180, 60, LeftButton);
     }},
    {"start", [](EditorSession& s) { s.clickButton("Start").click(77, 33, RightButton); }},
    {"goal", [](EditorSession& s) { s.clickButton("Finish").click(120, 44, RightButton); }},
    {"widen", [](EditorSession& s) { s.key("6"); }},
    {"narrow", [](EditorSession& s) { s.key("4"); }},
    {"heighten", [](EditorSession& s) { s.key("2"); }},
    {"lower", [](EditorSession& s) { s.key("8"); }},
    {"background colour",
     [](EditorSession& s) { s.pressButton("BG col").answer("Enter color:", "4").release(); }},
    {"Tibo's colour",
     [](EditorSession& s) { s.pressButton("TiboCol").answer("Enter color:", "-1").release(); }},
    {"gravity",
     [](EditorSession& s) {
       // Gravity is set on the settings screen, so the step has to leave that screen again before
       // Ctrl+Z is typed.
       s.clickButton("Settings").pressButton("Gravity").answer("Enter gravity:", "2.5").release();
       s.clickButton("Return to editor");
     }},
    {"next level",
     [](EditorSession& s) {
       s.clickButton("Settings").pressButton("Next lev");
       s.answer("Enter next level filename:", "b.lev").release().clickButton("Return to editor");
     }},
    {"delete", [](EditorSession& s) { s.press(310, 140, 0, Delete); }},
    {"New", [](EditorSession& s) { s.clickButton("New"); }},
    {"Load",
     [](EditorSession& s) {
       // Loading swaps the whole level, yet it must count as a single step like any small edit.
       s.pressButton("Load").answer("Enter filename:", "full.lev").release();
     }},
};

TEST(UndoRedo, EveryKindOfChangeIsOneStepBackAndForth) {
  for (const StepCase& c : Steps) {
    SCOPED_TRACE(c.what);
    EditorSession session;
    session.writeFile("example.lev", ExampleLevelBytes);
    session.writeFile("full.lev", fullLevelBytes());
    auto before = std::make_shared<Level>();
    auto after = std::make_shared<Level>();
    session.key(pc::KeyRight).idle().then([before](EditorSession& s) { *before = s.state.level; });
    c.step(session);
    session.idle().then([before, after](EditorSession& s) {
      *after = s.state.level;
      EXPECT_FALSE(*after == *before) << "the step changed nothing";
      EXPECT_EQ(s.state.history.undoCount(), 1u);
    });
    const auto expectLevel = [&session](std::shared_ptr<Level> level, const char* when) {
      session.then([level, when](EditorSession& s) {
        EXPECT_TRUE(s.state.level == *level) << when;
        EXPECT_EQ(s.backend().shownBackground(), s.state.level.header.backgroundColor) << when;
      });
    };
    session.key(pc::KeyCtrlZ).idle();
    expectLevel(before, "after Ctrl+Z");
    session.key(pc::KeyCtrlZ).idle();  // nothing older: nothing happens
    expectLevel(before, "after a second Ctrl+Z");
    session.key(pc::KeyCtrlY).idle();
    expectLevel(after, "after Ctrl+Y");
    session.key(pc::KeyCtrlY).idle();
    expectLevel(after, "after a second Ctrl+Y");
    session.key(pc::KeyCtrlZ).key(pc::KeyCtrlShiftZ).idle();
    expectLevel(after, "after Ctrl+Z and Ctrl+Shift+Z");
    session.then([](EditorSession& s) { EXPECT_EQ(s.state.scrollX, 20) << "the view moved"; });
    session.clickButton("Quit");
    EXPECT_EQ(session.run("example.lev"), 0);
  }
}

TEST(UndoRedo, StepsGoBackInOrderAndANewStepEndsTheRedo) {
  EditorSession session;
  session.key("6").key("6").key("2").key(pc::KeyCtrlZ).then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.width, 240);
    EXPECT_EQ(s.state.level.header.height, 75);
  });
  session.key(pc::KeyCtrlZ).then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.width, 220);
  });
  session.key("2").key(pc::KeyCtrlY).then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.width, 220) << "the undone widening came back";
    EXPECT_EQ(s.state.level.header.height, 90);
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run(), 0);
}

TEST(UndoRedo, AThousandStepsAreKept) {
  EditorSession session;
  session.key("6", 1001).key(pc::KeyCtrlZ, 1001).then([](EditorSession& s) {
    // The oldest of 1,001 steps went; the other 1,000 all came back.
    EXPECT_EQ(s.state.level.header.width, 220);
  });
  session.key(pc::KeyCtrlY, 1000).then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.width, 200 + 20 * 1001);
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run(), 0);
}

TEST(UndoRedo, UndoAfterSaveLeavesTheFile) {
  EditorSession session;
  session.key("6").pressButton("Save");
  session.answer("Enter next level filename(X for final level):", "x");
  session.answer("Enter filename:", "a.lev").release();
  session.key(pc::KeyCtrlZ).key(pc::KeyCtrlZ).then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.width, 200);
    EXPECT_EQ(s.state.level.header.nextLevel, "");
    EXPECT_EQ(s.readFile("a.lev"), "220,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run(), 0);
}

// The file Ctrl+S writes goes with the level a step gives back: back past a Load or New, the level
// before it and its file; forward again, the loaded level and its file, or none after New.
TEST(UndoRedo, AStepBackPastLoadOrNewGivesBackTheFileCtrlSWrites) {
  constexpr std::string_view A = "200,75,0,0,0,0,7,0,\"next.lev\",1,0,0,0,0\r\n";
  constexpr std::string_view B = "400,150,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n";
  const struct {
    const char* what;
    std::function<void(EditorSession&)> replace;
    std::string fileAfterRedo;
  } replacements[] = {
      {"Load",
       [](EditorSession& s) { s.pressButton("Load").answer("Enter filename:", "b.lev").release(); },
       "b.lev"},
      {"New", [](EditorSession& s) { s.clickButton("New"); }, ""},
  };
  for (const auto& replacement : replacements) {
    SCOPED_TRACE(replacement.what);
    EditorSession session;
    session.writeFile("a.lev", A);
    session.writeFile("b.lev", B);
    session.idle().key("6");
    replacement.replace(session);
    session.key(pc::KeyCtrlZ).key(pc::KeyCtrlS).then([](EditorSession& s) {
      EXPECT_EQ(s.state.levelFile, "A.LEV");  // the command line's name, as DOS took it
      EXPECT_EQ(s.state.message, "Saved ./a.lev");
    });
    session.key(pc::KeyCtrlY).then([&](EditorSession& s) {
      EXPECT_EQ(s.state.levelFile, replacement.fileAfterRedo);
      EXPECT_EQ(s.state.level.header.width, replacement.fileAfterRedo.empty() ? 200 : 400);
    });
    // Back once more and forward: the Save in between changed no step.
    session.key(pc::KeyCtrlZ).then([](EditorSession& s) {
      EXPECT_EQ(s.state.levelFile, "A.LEV");  // the command line's name, as DOS took it
      EXPECT_EQ(s.state.level.header.width, 220);
    });
    session.key(pc::KeyCtrlY).key("2").key(pc::KeyCtrlS);
    if (replacement.fileAfterRedo.empty()) {
      session.answer("Enter next level filename(X for final level):", "x");
      session.answer("Enter filename:", "c.lev");
    }
    session.idle().clickButton("Quit");
    ASSERT_EQ(session.run("a.lev"), 0);
    EXPECT_EQ(session.readFile("a.lev"), "220,75,0,0,0,0,7,0,\"next.lev\",1,0,0,0,0\r\n");
    if (replacement.fileAfterRedo.empty()) {
      EXPECT_EQ(session.readFile("b.lev"), B);
      EXPECT_EQ(session.readFile("c.lev"), "200,90,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
    } else {
      EXPECT_EQ(session.readFile("b.lev"), "400,165,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
    }
  }
}

// A Save under another name takes the level's steps with it: undo and Ctrl+S then write the new
// file, never the one the designer saved away from; back past a Load, still the file before it.
TEST(UndoRedo, ASaveUnderAnotherNameTakesTheLevelsStepsToTheNewFile) {
  constexpr std::string_view A = "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n";
  constexpr std::string_view B = "400,150,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n";
  EditorSession session;
  session.writeFile("a.lev", A);
  session.writeFile("b.lev", B);
  session.idle().key("6").pressButton("Load").answer("Enter filename:", "b.lev").release();
  session.key("6").key("2").pressButton("Save").answer("Enter filename:", "copy.lev").release();
  session.key(pc::KeyCtrlZ).key(pc::KeyCtrlS).then([](EditorSession& s) {
    EXPECT_EQ(s.state.message, "Saved ./copy.lev");
  });
  session.key(pc::KeyCtrlZ).key(pc::KeyCtrlZ).key(pc::KeyCtrlS).then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.width, 220);
    EXPECT_EQ(s.state.message, "Saved ./a.lev");
  });
  // Forward again past the Load and both steps: the redo steps went to the new file too.
  session.key(pc::KeyCtrlY, 3).key(pc::KeyCtrlS).then([](EditorSession& s) {
    EXPECT_EQ(s.state.message, "Saved ./copy.lev");
  });
  session.idle().clickButton("Quit");
  ASSERT_EQ(session.run("a.lev"), 0);
  EXPECT_EQ(session.readFile("a.lev"), "220,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
  EXPECT_EQ(session.readFile("b.lev"), B);
  EXPECT_EQ(session.readFile("copy.lev"), "420,165,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
}

}  // namespace
}  // namespace tibo::editor::test
