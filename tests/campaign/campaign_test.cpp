#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/number_text.h"
#include "game/play_step.h"
#include "game/play_trace.h"
#include "pc/keyboard.h"
#include "platform/demo/demo.h"
#include "tests/campaign/campaign_support.h"
#include "tests/game/game_harness.h"
#include "tools/tibolevel/solve_demo.h"

namespace tibo::campaign::test {
namespace {

using solver::SolveKey;

// What the level designer promised: a chain of at least eight levels, growing from one screen,
// with every object kind, several colour schemes, a low and a high gravity.
TEST(Campaign, TheLevelsMakeTheCampaignThatWasPromised) {
  const std::vector<std::string> chain = campaignChain();
  ASSERT_GE(chain.size(), 8u);

  std::set<std::pair<int, int>> schemes;
  bool lowGravity = false;
  bool highGravity = false;
  int walls = 0, platforms = 0, warps = 0, texts = 0;
  long firstArea = 0;
  long largestArea = 0;
  for (size_t i = 0; i < chain.size(); ++i) {
    const Level level = readShippedLevel(chain[i]);
    const LevelHeader& h = level.header;
    schemes.insert({h.backgroundColor, h.tiboColor});
    lowGravity |= h.gravity < 1;
    highGravity |= h.gravity > 1;
    walls += h.wallCount;
    platforms += h.platformCount;
    warps += h.warpCount;
    texts += h.textCount;
    long area = long{h.width} * h.height;
    if (i == 0) firstArea = area;
    largestArea = std::max(largestArea, area);
    EXPECT_NE(h.backgroundColor, 8) << chain[i] << ": walls are drawn in colour 8";
  }
  const Level first = readShippedLevel("0.lev");
  EXPECT_EQ(first.header.width, 640);
  EXPECT_EQ(first.header.height, 200);
  EXPECT_GT(first.header.textCount, 2) << "level 0 teaches the keys with texts";
  // The lessons on the keys are read before the first step.
  const Camera start{first.header.startX - 320, first.header.startY - 100};
  int keyLessons = 0;
  for (int i = 0; i < first.header.textCount; ++i) {
    const LevelText& text = first.texts[i];
    if (text.text.find("arrow") == std::string::npos) continue;
    ++keyLessons;
    EXPECT_TRUE(readableWith(text, start)) << "\"" << text.text << "\"";
  }
  EXPECT_GE(keyLessons, 3);
  const Level last = readShippedLevel(chain.back());
  EXPECT_GE(long{last.header.width} * last.header.height, largestArea)
      << "the finale is the largest";
  EXPECT_GT(largestArea, 20 * firstArea);
  EXPECT_GE(schemes.size(), 4u);
  EXPECT_TRUE(lowGravity);
  EXPECT_TRUE(highGravity);
  EXPECT_GT(walls, 0);
  EXPECT_GT(platforms, 0);
  EXPECT_GT(warps, 0);
  EXPECT_GT(texts, 0);
}

class ShippedLevel : public testing::TestWithParam<std::string> {};

// Each level is solved with a key at most every third frame, and the solution, written as a demo,
// finishes that level when tibo2 plays it from its command line.
TEST_P(ShippedLevel, IsSolvedAndItsSolutionFinishesItInTibo2) {
  const std::string name = GetParam();
  const Level level = readShippedLevel(name);
  const solver::SolveResult result = solveShipped(level);
  ASSERT_TRUE(result.solved()) << name;
  std::cout << name << ": " << result.keys.size() << " frames, " << result.framesSimulated
            << " frames searched, " << result.statesStored << " states, " << result.seconds
            << " s\n";
  EXPECT_EQ(playedFrames(level, result.keys, 3), static_cast<long>(result.keys.size()));
  expectBoundHoldsAlong(level, result.keys, 3);

  // Every hint can be read somewhere on the way, whole and below the head-up display.
  const std::vector<Camera> cameras = camerasAlong(level, result.keys);
  for (int i = 0; i < level.header.textCount; ++i) {
    const LevelText& text = level.texts[i];
    EXPECT_TRUE(std::any_of(cameras.begin(), cameras.end(),
                            [&text](Camera camera) { return readableWith(text, camera); }))
        << name << ": \"" << text.text << "\" at " << text.x << "," << text.y;
  }

  game::test::TempDir dir;
  copyCampaign(dir.path());
  const std::filesystem::path demo = dir.path() / "solution.demo";
  const std::filesystem::path trace = dir.path() / "solution.trace";
  const long first = tibolevel::firstPlayPicture((dir.path() / name).string());
  kit::writeDemoFile(demo.string(), tibolevel::solutionDemo(result.keys, first, 60));
  ASSERT_EQ(runTibo2In(dir.path(), {"--headless", "--playdemo", demo.string(), "--trace",
                                    trace.string(), name}),
            0);
  const std::vector<std::string> lines = readLines(trace);
  ASSERT_EQ(lines.size(), result.keys.size()) << "one frame of play per solution frame";
  std::istringstream lastFrame(lines.back());
  long frame, levelNumber, x, y, speedX, speedY, facing, walkFrame, jumpUsed, lives, goalReached;
  lastFrame >> frame >> levelNumber >> x >> y >> speedX >> speedY >> facing >> walkFrame >>
      jumpUsed >> lives >> goalReached;
  EXPECT_EQ(goalReached, 1) << lines.back();
  EXPECT_EQ(lives, 5) << lines.back();
  EXPECT_EQ(levelNumber, 0);
}

INSTANTIATE_TEST_SUITE_P(Campaign, ShippedLevel, testing::ValuesIn(campaignChain()),
                         [](const testing::TestParamInfo<std::string>& level) {
                           std::string name = "level_" + level.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

// The headless script delivers at a frame's first poll, where this demo's input all lies.
void script(kit::HeadlessBackend& backend, const kit::Demo& demo) {
  for (const auto& [moment, input] : demo.frames) {
    ASSERT_EQ(moment.poll, 0);
    for (const std::string& key : input.keys) backend.keyAt(moment.frame, key);
    if (input.movesPointer) {
      backend.mouseAt(moment.frame, input.pointer.x, input.pointer.y, input.pointer.buttons);
    }
  }
}

// The whole campaign from the title menu's Play: each level's solution follows the key that
// ends the last completion screen, and a key on the victory screen ends the program.
TEST(Campaign, PlayingEveryLevelFromTheTitleMenuReachesTheVictoryScreen) {
  constexpr long KeyAfterGoal = 40;  // the completion screen's wipe is over by then
  const std::vector<std::string> chain = campaignChain();
  kit::Demo demo;
  demo.setPointer(0, {320, 50, 1});  // Play
  demo.setPointer(1, {320, 50, 0});
  int16_t jumpUsed = 0;
  long goalPicture = 0;
  long statesOfLevelBefore = 0;
  for (size_t i = 0; i < chain.size(); ++i) {
    // Where level i begins: the run so far, stopped at that level's first frame of play.
    game::test::GameHarness upTo;
    copyCampaign(upTo.pathOf(""));
    script(upTo.backend, demo);
    long firstPicture = -1;
    upTo.onPlayFrame = [&](const game::Game& g) {
      if (g.state.levelNumber == static_cast<int16_t>(i)) {
        firstPicture = upTo.machine.frameCount();
        throw kit::ProgramEnd{0};
      }
    };
    upTo.run("", goalPicture + 1000);
    ASSERT_GE(firstPicture, 0) << chain[i] << " never began";

    const solver::SolveResult result = solveShipped(readShippedLevel(chain[i]), jumpUsed);
    ASSERT_TRUE(result.solved()) << chain[i];
    // Difficulty rises along the chain, as the states the search must keep measure it.
    EXPECT_GT(result.statesStored, statesOfLevelBefore) << chain[i];
    statesOfLevelBefore = result.statesStored;
    // The title menu's frame that presses Play reads (and throws away) a key of the same picture
    // as the first frame of play, as the completion screen's wait reads its Enter.
    if (i == 0) demo.addKey(firstPicture, " ");
    for (size_t f = 0; f < result.keys.size(); ++f) {
      if (result.keys[f] != SolveKey::None) {
        demo.addKey(firstPicture + static_cast<long>(f), solver::solveKeyString(result.keys[f]));
      }
    }
    goalPicture = firstPicture + static_cast<long>(result.keys.size()) - 1;
    demo.addKey(goalPicture + KeyAfterGoal, kit::KeyEnter);

    // The jump flag is the one thing of the movement a level begins with from the last one.
    game::test::GameHarness toGoal;
    copyCampaign(toGoal.pathOf(""));
    script(toGoal.backend, demo);
    toGoal.run("", goalPicture + 1);
    ASSERT_FALSE(toGoal.playFrames.empty());
    ASSERT_EQ(toGoal.lastPlayFrame().state.goalReached, 1) << chain[i];
    jumpUsed = toGoal.lastPlayFrame().state.jumpUsed;
  }

  game::test::GameHarness whole;
  copyCampaign(whole.pathOf(""));
  script(whole.backend, demo);
  const long limit = goalPicture + KeyAfterGoal + 200;
  EXPECT_EQ(whole.run("", limit), 0);
  EXPECT_FALSE(whole.endedAtFrameLimit()) << "the victory screen ends the program on a key";
  const game::GameState& end = whole.lastPlayFrame().state;
  EXPECT_EQ(end.levelNumber, static_cast<int16_t>(chain.size() - 1));
  EXPECT_EQ(end.goalReached, 1);
  EXPECT_EQ(end.lives, 5);
  const std::string victory = "You beat Tibo 2!! Noice!!";
  EXPECT_TRUE(game::test::showsText(whole.backend, victory, game::centredX(victory), 60, 15));

  // The same demo, played by tibo2 from its command line, gives the same frames of play and ends
  // at the victory screen's key: its last picture is the one before that key, long before the
  // frame limit.
  game::test::TempDir dir;
  copyCampaign(dir.path());
  const std::filesystem::path demoPath = dir.path() / "campaign.demo";
  const std::filesystem::path tracePath = dir.path() / "campaign.trace";
  const std::filesystem::path lastShown = dir.path() / "victory.png";
  const std::filesystem::path neverShown = dir.path() / "after.png";
  const long victoryKey = goalPicture + KeyAfterGoal;
  kit::writeDemoFile(demoPath.string(), demo);
  testing::internal::CaptureStderr();
  EXPECT_EQ(runTibo2In(dir.path(),
                       {"--headless", "--frames", std::to_string(limit), "--playdemo",
                        demoPath.string(), "--trace", tracePath.string(), "--screenshot-at",
                        std::to_string(victoryKey - 1) + ":" + lastShown.string(),
                        "--screenshot-at", std::to_string(victoryKey) + ":" + neverShown.string()}),
            0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::filesystem::exists(lastShown)) << said;
  EXPECT_FALSE(std::filesystem::exists(neverShown)) << "the run went on past the victory key";
  std::vector<std::string> expected;
  for (const game::test::PlayFrame& frame : whole.playFrames) {
    expected.push_back(game::traceLine(frame.picture, frame.state));
  }
  const std::vector<std::string> traced = readLines(tracePath);
  EXPECT_EQ(traced, expected);
  ASSERT_FALSE(traced.empty());
  EXPECT_EQ(traced.back().substr(0, traced.back().find(' ')), std::to_string(goalPicture));
}

TEST(Campaign, AHandWrittenDemoFinishesLevelZero) {
  game::test::TempDir dir;
  copyCampaign(dir.path());
  const std::filesystem::path demo = dir.path() / "hand.demo";
  const std::filesystem::path trace = dir.path() / "hand.trace";
  writeText(demo,
            "# Level 0 by hand: run right, hop onto the ledge, then onto the wall, walk into\n"
            "# the flag.\n"
            "0 key right\n"
            "3 key right\n"
            "6 key right\n"
            "9 key up      # onto the ledge\n"
            "22 key up     # onto the wall\n"
            "24 key right\n"
            "27 key right  # too far: the right edge pushes back\n"
            "41 key left\n"
            "120 end       # after the completion screen\n");
  ASSERT_EQ(runTibo2In(dir.path(), {"--headless", "--playdemo", demo.string(), "--trace",
                                    trace.string(), "0.lev"}),
            0);
  const std::vector<std::string> lines = readLines(trace);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "42 0 591 100 -8 0 -1 3 0 5 1");
}

}  // namespace
}  // namespace tibo::campaign::test
