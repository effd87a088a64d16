// Load looks a name up as the game does: the current directory, then the further folders; Save
// always writes the name as typed, relative to the current directory, never into those folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "level/level_bytes.h"
#include "tests/editor/editor_session.h"
#include "tests/editor/example_levels.h"

namespace tibo::editor::test {
namespace {

using test_support::ExampleLevelBytes;

TEST(LoadFolders, LoadFindsTheCampaignsLevelAndSaveWritesBesideThePlayer) {
  test_support::TemporaryDirectory installed;
  test_support::writeBytes(installed.at("campaign.lev"), ExampleLevelBytes);
  EditorSession session;
  session.state.levelFolders = {installed.path() / "missing", installed.path()};
  session.key("6");  // one step wider, so the saved level differs from the campaign's
  session.pressButton("Save").answer("Enter filename:", "campaign.lev").release();
  session.then([&](EditorSession& s) {
    EXPECT_EQ(test_support::readBytes(installed.at("campaign.lev")), ExampleLevelBytes);
    EXPECT_NE(s.readFile("campaign.lev"), ExampleLevelBytes);
  });
  // Now the player's copy beside them is the one Load finds.
  session.pressButton("Load").answer("Enter filename:", "CAMPAIGN.LEV").release();
  session.clickButton("Quit");
  ASSERT_EQ(session.run("campaign.lev"), 0);
  EXPECT_EQ(session.state.level.header.width, 420) << "the player's copy, 20 wider";
  EXPECT_EQ(session.filesIn("."), (std::set<std::string>{"campaign.lev"}));
}

TEST(LoadFolders, TheCommandLinesNameIsLookedUpInTheFolders) {
  test_support::TemporaryDirectory installed;
  test_support::writeBytes(installed.at("campaign.lev"), ExampleLevelBytes);
  EditorSession session;
  session.state.levelFolders = {installed.path()};
  session.clickButton("Quit");
  ASSERT_EQ(session.run("Campaign.Lev"), 0);
  EXPECT_EQ(formatLevel(session.state.level), ExampleLevelBytes);
  EXPECT_EQ(session.state.fileName, "CAMPAIGN.LEV");
}

// The message on the screen is the original's; the terminal learns the name and the folders.
TEST(LoadFolders, ALoadFoundNowhereTellsTheNameAndEveryFolderOnStandardError) {
  test_support::TemporaryDirectory installed;
  EditorSession session;
  session.state.levelFolders = {installed.path(), installed.path() / "missing"};
  session.pressButton("Load").answer("Enter filename:", "nope.lev");
  session.dismiss("File could not be found.").release();
  session.clickButton("Quit");
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(session.run(), 0);
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(told.rfind("tiboedit: level file \"nope.lev\" not found (in any letter case) in:\n", 0),
            0u)
      << told;
  EXPECT_NE(told.find("\n  " + installed.path().string() + "\n"), std::string::npos) << told;
  EXPECT_NE(told.find("\n  " + (installed.path() / "missing").string() + "  (not there)\n"),
            std::string::npos)
      << told;
}

}  // namespace
}  // namespace tibo::editor::test
