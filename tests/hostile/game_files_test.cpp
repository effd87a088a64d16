// The table of hostile level files named on tibo2's command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/game/game_harness.h"
#include "tests/hostile/error_screen_checks.h"
#include "tests/hostile/hostile_files.h"
#include "tests/hostile/ordinary_user.h"

namespace tibo::hostile {
namespace {

using game::test::GameHarness;

// A run is cut off after this many frames, and reaching the cut is a pass condition: a game that
// quits or crashes on a bad file fails the row.
constexpr long Frames = 6;

class HostileFileInGame : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileFileInGame, ShowsTheErrorScreenWithItsNumberOrPlays) {
  const HostileFile& file = GetParam();
  GameHarness run;
  const std::filesystem::path dir = run.pathOf("");
  const std::string name = file.make(dir);
  const auto check = [&] {
    run.backend.mouseAt(0, 600, 195, 0);
    run.run(name, Frames);
    ASSERT_TRUE(run.endedAtFrameLimit()) << "the game ended by itself";

    if (file.errorNumber == 0) {
      EXPECT_EQ(run.game.state.errorNumber, 0);
      ASSERT_FALSE(run.playFrames.empty()) << "the level was not played";
      EXPECT_EQ(run.lastPlayFrame().header.width, file.width);
      EXPECT_TRUE(readsAsTheRow(file, run.game.level));
      return;
    }
    EXPECT_TRUE(run.playFrames.empty());
    EXPECT_EQ(run.game.state.errorNumber, file.errorNumber);
    EXPECT_EQ(run.machine.mode(), pc::ScreenMode::Game);
    EXPECT_TRUE(showsErrorScreen(run.backend, file.errorNumber));
  };
  if (!file.unreadable) return check();
  const std::optional<int> child = asOrdinaryUser(dir, (dir / name).string(), check);
  if (!child) GTEST_SKIP() << "the superuser could not become an ordinary user";
  EXPECT_EQ(*child, 0) << "the run failed as an ordinary user; its messages are above";
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFileInGame, ::testing::ValuesIn(hostileFiles()),
                         [](const auto& row) { return row.param.label; });

}  // namespace
}  // namespace tibo::hostile
