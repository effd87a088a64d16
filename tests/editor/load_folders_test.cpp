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

}  // namespace
}  // namespace tibo::editor::test
