// Ctrl+S, and what every Save says under the tool bar.
#include <gtest/gtest.h>

#include <filesystem>

#include "level/level_bytes.h"
#include "pc/keyboard.h"
#include "tests/editor/editor_session.h"
#include "tests/editor/example_levels.h"

namespace tibo::editor::test {
namespace {

constexpr std::string_view Mine = "200,75,0,0,0,0,7,0,\"next.lev\",1,0,0,0,0\r\n";

TEST(QuickSave, CtrlSWritesTheCommandLinesFileWithoutAQuestion) {
  EditorSession session;
  session.writeFile("mine.lev", Mine);
  // The command line's name is taken in upper case and found whatever the case of its letters.
  session.idle().key("6").key(pc::KeyCtrlS).then([](EditorSession& s) {
    EXPECT_EQ(s.machine.mode(), pc::ScreenMode::Game);
    EXPECT_EQ(s.state.message, "Saved ./mine.lev");
    EXPECT_TRUE(showsToolBarMessage(s.backend(), "Saved ./mine.lev"));
  });
  // The message stays until the next change.
  session.idle().then([](EditorSession& s) { EXPECT_EQ(s.state.message, "Saved ./mine.lev"); });
  session.key("6").then([](EditorSession& s) { EXPECT_EQ(s.state.message, ""); });
  session.clickButton("Quit");
  ASSERT_EQ(session.run("mine.lev"), 0);
  EXPECT_EQ(session.readFile("mine.lev"), "220,75,0,0,0,0,7,0,\"next.lev\",1,0,0,0,0\r\n");
  EXPECT_EQ(session.filesIn(""), std::set<std::string>{"mine.lev"});
}

TEST(QuickSave, WithoutAFileNameCtrlSAsksTheSaveButtonsQuestions) {
  EditorSession session;
  session.key(pc::KeyCtrlS);
  session.answer("Enter next level filename(X for final level):", "x");
  session.answer("Enter filename:", "first.lev").idle();
  session.then([](EditorSession& s) { EXPECT_EQ(s.state.message, "Saved ./first.lev"); });
  // Now it has one.
  session.key("2").key(pc::KeyCtrlS).idle().clickButton("Quit");
  ASSERT_EQ(session.run(), 0);
  EXPECT_EQ(session.readFile("first.lev"), "200,90,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
}

TEST(QuickSave, ALevelWithoutANextLevelIsSavedAndSaysSo) {
  EditorSession session;
  session.writeFile("mine.lev", "200,75,0,0,0,0,7,0,\"\",1,0,0,0,0\r\n");
  session.idle().key("2").key(pc::KeyCtrlS).then([](EditorSession& s) {
    EXPECT_EQ(s.state.message, "Saved ./mine.lev; it has no next level");
  });
  session.clickButton("Quit");
  ASSERT_EQ(session.run("mine.lev"), 0);
  EXPECT_EQ(session.readFile("mine.lev"), "200,90,0,0,0,0,7,0,\"\",1,0,0,0,0\r\n");
}

// Ctrl+S writes where the level being edited came from: after New there is no such file, and a
// Load that failed leaves the level, and so the file, as they were.
TEST(QuickSave, CtrlSReplacesOnlyTheFileOfTheLevelBeingEdited) {
  constexpr std::string_view Damaged = "400,150,0,0,0,0,9,2,\"x\",1,2,0,0,0\r\n1,2,3,4\r\n";
  EditorSession afterNew;
  afterNew.writeFile("mine.lev", Mine);
  afterNew.idle().clickButton("New").key("6").key(pc::KeyCtrlS);
  afterNew.answer("Enter next level filename(X for final level):", "x");
  afterNew.answer("Enter filename:", "second.lev").idle().clickButton("Quit");
  ASSERT_EQ(afterNew.run("mine.lev"), 0);
  EXPECT_EQ(afterNew.readFile("mine.lev"), Mine);
  EXPECT_EQ(afterNew.readFile("second.lev"), "220,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");

  EditorSession afterFailedLoad;
  afterFailedLoad.writeFile("mine.lev", Mine);
  afterFailedLoad.writeFile("damaged.lev", Damaged);
  afterFailedLoad.idle().pressButton("Load").answer("Enter filename:", "damaged.lev");
  afterFailedLoad.dismiss("Unknown error:  62").release();
  afterFailedLoad.key("6").key(pc::KeyCtrlS).then([](EditorSession& s) {
    EXPECT_EQ(s.state.message, "Saved ./mine.lev");
  });
  afterFailedLoad.clickButton("Quit");
  ASSERT_EQ(afterFailedLoad.run("mine.lev"), 0);
  EXPECT_EQ(afterFailedLoad.readFile("damaged.lev"), Damaged);
  EXPECT_EQ(afterFailedLoad.readFile("mine.lev"), "220,75,0,0,0,0,7,0,\"next.lev\",1,0,0,0,0\r\n");
}

TEST(QuickSave, AFailureSaysWhyInPlainWordsAndKeepsTheLevel) {
  EditorSession session;
  session.writeFile("mine.lev", Mine);
  session.idle().then([](EditorSession& s) {
    std::filesystem::remove(s.pathOf("mine.lev"));
    std::filesystem::create_directory(s.pathOf("mine.lev"));
  });
  session.key("6").key(pc::KeyCtrlS).dismiss("Cannot save: the name is a folder (75)");
  session.idle().then([](EditorSession& s) {
    EXPECT_EQ(s.machine.mode(), pc::ScreenMode::Game);
    EXPECT_EQ(s.state.level.header.width, 220);
    EXPECT_EQ(s.state.message, "");
  });
  session.clickButton("Quit");
  EXPECT_EQ(session.run("mine.lev"), 0);
}

// The tool bar's Save says where the file went: the name as typed, in the current directory, in
// the case of the file it replaced.
TEST(QuickSave, TheToolBarsSaveSaysWhereTheFileWent) {
  const struct {
    const char* typed;
    const char* said;
  } Cases[] = {
      {"new.lev", "Saved ./new.lev"},
      {"MINE.LEV", "Saved ./mine.lev"},
      {"sub/deeper.lev", "Saved ./sub/deeper.lev"},
      {"./here.lev", "Saved ./here.lev"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.typed);
    EditorSession session;
    session.writeFile("mine.lev", Mine);
    std::filesystem::create_directory(session.pathOf("sub"));
    session.idle().pressButton("Save").answer("Enter filename:", c.typed).release();
    session.then([&c](EditorSession& s) {
      EXPECT_EQ(s.state.message, c.said);
      EXPECT_TRUE(showsToolBarMessage(s.backend(), c.said));
    });
    session.clickButton("Quit");
    EXPECT_EQ(session.run("mine.lev"), 0);
  }
}

}  // namespace
}  // namespace tibo::editor::test
