// Level entry looks a level's name up in the current directory, then in the further folders the
// program was given (the player's level folder, the installed campaign), for the first level and
// every next level alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/failure.h"
#include "tests/game/game_harness.h"
#include "tests/game/screens_checks.h"

namespace tibo::game::test {
namespace {

// Tibo starts inside the goal, so the first frame completes the level; `width` tells which file
// was entered.
std::string startInGoal(int width, const std::string& nextLevel) {
  return std::to_string(width) + ",200,0,80,50,100,14,1,\"" + nextLevel + "\",1,0,1,0,0\r\n" +
         WalkToGoalFloor + "\r\n";
}

void writeInto(const std::filesystem::path& folder, const std::string& name,
               const std::string& bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

TEST(LevelFolders, EachLevelOfAChainIsTakenFromTheFirstFolderThatHoldsIt) {
  GameHarness run;
  TempDir player, installed;
  // a: the player's (the campaign's copy is shadowed); b: only the campaign has it; c: the one
  // beside the player wins over the player's folder.
  writeInto(player.path(), "a.lev", startInGoal(641, "B.LEV"));
  writeInto(installed.path(), "a.lev", startInGoal(698, "x"));
  writeInto(installed.path(), "b.lev", startInGoal(642, "c.lev"));
  writeInto(player.path(), "c.lev", startInGoal(699, "x"));
  run.writeFile("c.lev", startInGoal(643, "x"));
  run.game.levelFolders = {player.path(), installed.path()};
  // A key now and then goes on from each completion screen and ends the victory screen.
  run.backend.onShow = [&](long frame, const pc::Picture&) {
    if (run.playFrames.empty() || run.playFrames.back().state.goalReached != 1) return;
    if ((frame - run.playFrames.back().picture) % 10 == 9) run.backend.keyAt(frame + 1, " ");
  };

  EXPECT_EQ(run.run("A.LEV", 2000), 0);
  EXPECT_FALSE(run.endedAtFrameLimit());
  std::vector<int> widths;
  for (const PlayFrame& frame : run.playFrames) {
    if (widths.empty() || widths.back() != frame.header.width) widths.push_back(frame.header.width);
  }
  EXPECT_EQ(widths, (std::vector<int>{641, 642, 643}));
  EXPECT_EQ(run.game.state.levelFileName, "c.lev") << "the name stays as the level gave it";
}

// The screen is the original's error screen; standard error names the name and each folder.
TEST(LevelFolders, ANameFoundNowhereFailsAsAMissingFileAndTheTerminalIsToldWhere) {
  struct Case {
    const char* what;
    const char* commandTail;  // the first level entered
    const char* missing;      // the name told as not found
  };
  for (const Case& test :
       {Case{"first level", "NONE.LEV", "NONE.LEV"}, Case{"next level", "A.LEV", "gone.lev"}}) {
    SCOPED_TRACE(test.what);
    GameHarness run;
    TempDir player;
    writeInto(player.path(), "a.lev", startInGoal(641, "gone.lev"));
    run.game.levelFolders = {player.path(), player.path() / "missing"};
    run.backend.onShow = [&](long frame, const pc::Picture&) {
      if (!run.playFrames.empty() && run.playFrames.back().state.goalReached == 1) {
        run.backend.keyAt(frame + 1, " ");
      }
    };
    ::testing::internal::CaptureStderr();
    run.run(test.commandTail, 40);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.game.state.errorNumber, files::error_number::FileNotFound);
    EXPECT_EQ(told, "tibo2: level file \"" + std::string(test.missing) +
                        "\" not found (in any letter case) in:\n  " +
                        std::filesystem::canonical(run.pathOf("x").parent_path()).string() +
                        "\n  " + player.path().string() + "\n  " +
                        (player.path() / "missing").string() + "  (not there)\n");
  }
}

TEST(LevelFolders, ALevelThatIsFoundTellsNothing) {
  GameHarness run;
  TempDir player;
  writeInto(player.path(), "a.lev", startInGoal(641, "x"));
  run.game.levelFolders = {player.path()};
  ::testing::internal::CaptureStderr();
  run.run("A.LEV", 5);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace tibo::game::test
