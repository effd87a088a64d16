// New, Load and Save, and the command-line load; failures never lose the level being edited.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>

#include "editor/tiboedit.h"
#include "level/level_bytes.h"
#include "pc/keyboard.h"
#include "tests/editor/editor_session.h"
#include "tests/editor/example_levels.h"
#include "tests/support/unprivileged_child.h"

namespace tibo::editor::test {
namespace {

using test_support::runInChildWithoutRoot;

// Presses Load and answers its question; the button is still held.
EditorSession& load(EditorSession& session, std::string_view name) {
  return session.pressButton("Load").answer("Enter filename:", name);
}

TEST(LoadSave, ExampleFileLoadsAndSavesBackByteForByte) {
  EditorSession session;
  session.writeFile("example.lev", ExampleLevelBytes);
  load(session, "example.lev").release();
  // The level names its next level, so Save asks only for the file name.
  session.pressButton("Save").answer("Enter filename:", "again.lev").release();
  session.clickButton("Quit");
  ASSERT_EQ(session.run(), 0);
  EXPECT_EQ(session.readFile("again.lev"), ExampleLevelBytes);
  EXPECT_EQ(session.state.fileName, "again.lev");
}

TEST(LoadSave, LoadKeepsTheViewAndTheToolsAndShowsTheLevelsBackground) {
  EditorSession session;
  session.writeFile("example.lev", ExampleLevelBytes);
  session.key(pc::KeyRight, 2).key(pc::KeyDown);
  // A warp entry chosen and the Warp tool ended, then the Platform tool waiting for its first
  // corner (so the left press on "Load" places nothing).
  session.clickButton("Warp").click(30, 40, RightButton).key(pc::KeyEsc).key("p");
  load(session, "example.lev").release();
  session.then([](EditorSession& s) {
    EXPECT_EQ(s.state.scrollX, 40);
    EXPECT_EQ(s.state.scrollY, 15);
    EXPECT_TRUE(s.state.tools.platform);
    EXPECT_EQ(s.state.toolStep, 1);
    EXPECT_EQ(s.state.pendingWarpX, 70);
    EXPECT_EQ(s.state.pendingWarpY, 55);
    EXPECT_EQ(s.state.level.header.width, 400);
    EXPECT_EQ(s.state.level.header.textCount, 1);
    EXPECT_EQ(s.backend().shownBackground(), 1);
    // Inside the wall (300, 60)-(320, 150), drawn at its level position minus the scroll.
    EXPECT_EQ(s.backend().shownPixel(270, 90), 8);
    EXPECT_EQ(s.backend().shownPixel(290, 90), 0);
  });
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
}

TEST(LoadSave, CommandLineNameIsUpperCasedAndFoundWhateverItsCase) {
  for (const std::string tail : {"example.lev", "   Example.Lev"}) {
    SCOPED_TRACE(tail);
    EditorSession session;
    session.writeFile("example.lev", ExampleLevelBytes);
    session.clickButton("Quit");
    ASSERT_EQ(session.run(tail), 0);
    EXPECT_EQ(session.state.fileName, "EXAMPLE.LEV");
    EXPECT_EQ(formatLevel(session.state.level), ExampleLevelBytes);
  }
}

TEST(LoadSave, FailedCommandLineLoadShowsTheMessageAndStartsOnTheEmptyLevel) {
  EditorSession session;
  session.dismiss("File could not be found.");
  session.clickButton("Quit");
  ASSERT_EQ(session.run("missing.lev"), 0);
  EXPECT_EQ(formatLevel(session.state.level), "200,75,0,0,0,0,7,0,\"\",1,0,0,0,0\r\n");
}

// A level of one platform, made in the editor, that a failed Load must leave alone.
void placeOnePlatform(EditorSession& session) {
  session.key("p").click(20, 30, RightButton).click(80, 50, LeftButton);
}

TEST(LoadSave, FailedLoadShowsWhyAndLeavesTheLevelAsItWas) {
  const struct {
    std::string_view name;
    std::string_view bytes;  // written as `name` unless empty
    std::string_view message;
  } cases[] = {
      {"missing.lev", "", "File could not be found."},
      // The counts promise two walls; the file holds one.
      {"short.lev", "400,150,0,0,0,0,9,2,\"x\",1,2,0,0,0\r\n1,2,3,4\r\n", "Unknown error:  62"},
      {"bad.lev", "400,150,0,0,0,0,9,2,\"x\",oops,0,0,0,0\r\n", "Unknown error:  13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditorSession session;
    if (!c.bytes.empty()) session.writeFile(c.name, c.bytes);
    placeOnePlatform(session);
    std::string before;
    session.then([&](EditorSession& s) { before = formatLevel(s.state.level); });
    load(session, c.name).dismiss(c.message).release();
    session.then([&](EditorSession& s) {
      EXPECT_EQ(s.machine.mode(), pc::ScreenMode::Game);
      EXPECT_EQ(formatLevel(s.state.level), before);
    });
    session.clickButton("Quit");
    ASSERT_EQ(session.run(), 0);
    EXPECT_EQ(session.state.level.header.platformCount, 1);
  }
}

constexpr std::string_view OldFileBytes = "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n";

TEST(LoadSave, SaveUnderAFileUsedAsADirectoryReportsTheError) {
  EditorSession session;
  session.writeFile("plain", OldFileBytes);
  placeOnePlatform(session);
  session.pressButton("Save").answer("Enter next level filename(X for final level):", "x");
  session.answer("Enter filename:", "plain/level.lev")
      .dismiss("Cannot save: the folder does not exist (76)")
      .release();
  // The failed Save forgot the next level answered in it, so the next Save asks again.
  session.then([](EditorSession& s) { EXPECT_EQ(s.state.level.header.nextLevel, ""); });
  session.pressButton("Save").answer("Enter next level filename(X for final level):", "y");
  session.answer("Enter filename:", "rescue.lev").release();
  session.clickButton("Quit");
  ASSERT_EQ(session.run(), 0);
  EXPECT_EQ(session.readFile("plain"), OldFileBytes);
  EXPECT_EQ(session.state.level.header.platformCount, 1);
  EXPECT_EQ(session.readFile("rescue.lev"), formatLevel(session.state.level));
}

TEST(LoadSave, ALoadedTextWithADoubleQuoteIsSavedAsItWasRead) {
  // A text read without quotes may hold a double quote; it is written back the same way.
  constexpr std::string_view QuoteBytes =
      "200,75,0,0,0,0,7,0,\"x\",1,0,0,1,0\r\n40,80,say \"hi\",15\r\n";
  EditorSession session;
  session.writeFile("quote.lev", QuoteBytes);
  session.writeFile("old.lev", OldFileBytes);
  load(session, "quote.lev").release();
  session.pressButton("Save").answer("Enter filename:", "old.lev").release();
  session.clickButton("Quit");
  ASSERT_EQ(session.run(), 0);
  EXPECT_EQ(session.readFile("old.lev"), QuoteBytes);
  EXPECT_EQ(session.state.level.texts[0].text, "say \"hi\"");
}

// The writer's spelling of the largest double reads back: its sixteen digits are cut toward zero
// where rounding up would leave the range.
TEST(LoadSave, TheLargestGravitySavesAndLoadsBack) {
  EditorSession session;
  session.clickButton("Settings");
  session.pressButton("Gravity").answer("Enter gravity:", "1.7976931348623157E+308").release();
  session.clickButton("Return to editor");
  session.then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.gravity, std::numeric_limits<double>::max());
  });
  session.pressButton("Save").answer("Enter next level filename(X for final level):", "x");
  session.answer("Enter filename:", "top.lev").release();
  load(session, "top.lev").release();
  session.clickButton("Quit");
  ASSERT_EQ(session.run(), 0);
  EXPECT_EQ(session.readFile("top.lev"),
            "200,75,0,0,0,0,7,0,\"x\",1.797693134862315D+308,0,0,0,0\r\n");
  EXPECT_EQ(session.state.level.header.gravity, 1.797693134862315e308);
}

// Adds `steps` to the script, with the check that they leave the level as it was and the editor
// on the game screen.
void expectTheLevelKept(EditorSession& session, const std::function<void()>& steps) {
  auto before = std::make_shared<std::string>();
  session.then([before](EditorSession& s) { *before = formatLevel(s.state.level); });
  steps();
  session.then([before](EditorSession& s) {
    EXPECT_EQ(s.machine.mode(), pc::ScreenMode::Game);
    EXPECT_EQ(formatLevel(s.state.level), *before);
  });
}

// A directory of the session's holding `file`, with the permission bits `mode` while it lives. The
// superuser passes any bits, so a session that needs them to bind runs as an ordinary user, who
// must be able to enter the session's directory.
class RestrictedDirectory {
 public:
  RestrictedDirectory(EditorSession& session, std::string_view name, std::string_view file,
                      std::string_view bytes, mode_t mode)
      : path_(session.pathOf(name)) {
    EXPECT_EQ(::mkdir(path_.c_str(), 0755), 0);
    session.writeFile(std::string(name) + "/" + std::string(file), bytes);
    EXPECT_EQ(::chmod(path_.c_str(), mode), 0);
    EXPECT_EQ(::chmod(session.pathOf(".").c_str(), 0755), 0);
  }
  ~RestrictedDirectory() { ::chmod(path_.c_str(), 0755); }
  RestrictedDirectory(const RestrictedDirectory&) = delete;
  RestrictedDirectory& operator=(const RestrictedDirectory&) = delete;

 private:
  std::string path_;
};

// Neither the directory nor the file may be written: no rename, no rewrite in place. (A directory
// without write bits whose file may be written, a full disk, a size limit: the table of save
// faults.)
TEST(LoadSave, SaveIntoADirectoryThatIsNotWritableLeavesTheOldFileWhole) {
  EditorSession session;
  const RestrictedDirectory locked(session, "locked", "old.lev", OldFileBytes, 0555);
  placeOnePlatform(session);
  expectTheLevelKept(session, [&] {
    session.pressButton("Save").answer("Enter next level filename(X for final level):", "x");
    session.answer("Enter filename:", "locked/old.lev")
        .dismiss("Cannot save: the file is read-only (75)")
        .release();
  });
  session.clickButton("Quit");
  const std::optional<int> child = runInChildWithoutRoot([&] {
    ASSERT_EQ(session.run(), 0);
    EXPECT_EQ(session.state.level.header.platformCount, 1);
  });
  if (!child) GTEST_SKIP() << "the superuser could not become an ordinary user";
  EXPECT_EQ(*child, 0) << "the editor's run failed; its messages are above";
  EXPECT_EQ(session.readFile("locked/old.lev"), OldFileBytes);
  EXPECT_EQ(session.filesIn("locked"), std::set<std::string>{"old.lev"});
}

TEST(LoadSave, LoadThroughADirectoryThatCannotBeListedFindsNoOtherCaseAndKeepsTheLevel) {
  EditorSession session;
  // Entered but not listed: the name in another case cannot be matched, so it is not there.
  const RestrictedDirectory hidden(session, "hidden", "level.lev", ExampleLevelBytes, 0311);
  placeOnePlatform(session);
  expectTheLevelKept(session, [&] {
    load(session, "hidden/LEVEL.LEV").dismiss("File could not be found.").release();
  });
  session.clickButton("Quit");
  const std::optional<int> child = runInChildWithoutRoot([&] { ASSERT_EQ(session.run(), 0); });
  if (!child) GTEST_SKIP() << "the superuser could not become an ordinary user";
  EXPECT_EQ(*child, 0) << "the editor's run failed; its messages are above";
}

TEST(LoadSave, NewEmptiesTheLevelButKeepsGravityStartAndGoal) {
  EditorSession session;
  session.writeFile("example.lev", ExampleLevelBytes);
  load(session, "example.lev").release();
  session.key(pc::KeyRight).clickButton("Warp").clickButton("New");
  session.then([](EditorSession& s) {
    const LevelHeader& header = s.state.level.header;
    EXPECT_EQ(header.nextLevel, "");
    EXPECT_EQ(header.wallCount + header.platformCount + header.warpCount + header.textCount, 0);
    EXPECT_EQ(s.backend().shownBackground(), 0);
    EXPECT_EQ(s.state.scrollX, 20);
    EXPECT_TRUE(s.state.tools.warp);
    EXPECT_EQ(s.state.fileName, "example.lev");
  });
  // The next level is asked again, since New emptied it.
  session.pressButton("Save").answer("Enter next level filename(X for final level):", "x");
  session.answer("Enter filename:", "new.lev").release().clickButton("Quit");
  ASSERT_EQ(session.run(), 0);
  EXPECT_EQ(session.readFile("new.lev"), "200,75,340,100,20,100,7,0,\"x\",.5,0,0,0,0\r\n");
}

}  // namespace
}  // namespace tibo::editor::test
