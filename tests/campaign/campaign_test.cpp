#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/number_text.h"
#include "game/play_step.h"
#include "game/play_trace.h"
#include "level/level_bytes.h"
#include "pc/keyboard.h"
#include "platform/demo/demo.h"
#include "solver/route.h"
#include "tests/campaign/campaign_support.h"
#include "tests/game/game_harness.h"
#include "tools/tibolevel/solve_demo.h"

namespace tibo::campaign::test {
namespace {

using solver::SolveKey;

// Every shipped level's route at its grade as `tibolevel grade levels/` finds it: the grade, the
// largest key gap, from 3 to 12, at which the level still has a route that survives any one key two
// frames off, resting where it likes; the rests that route stands at; and its frames, the waits at
// the rests not counted. A change to a level that moves any of them shows here first, and each
// level's own test checks its row against a grading of its own, so the tests about the whole
// campaign read the table instead of grading every level again.
struct ShippedRoute {
  int grade = 0;
  long rests = 0;
  long frames = 0;
};
const std::map<std::string, ShippedRoute> ShippedRoutes{
    {"0.lev", {12, 7, 72}},   {"1.lev", {12, 12, 90}},    {"2.lev", {12, 85, 299}},
    {"3.lev", {12, 37, 161}}, {"4.lev", {12, 119, 1192}}, {"5.lev", {12, 52, 576}},
    {"6.lev", {12, 51, 518}}, {"7.lev", {11, 87, 1072}},  {"8.lev", {11, 91, 1098}},
    {"9.lev", {11, 47, 547}}, {"10.lev", {9, 4, 250}},    {"11.lev", {9, 4, 211}},
    {"12.lev", {9, 3, 238}},  {"13.lev", {9, 5, 267}},    {"14.lev", {9, 4, 217}},
    {"15.lev", {9, 4, 258}},  {"16.lev", {7, 0, 142}},
};
// Four minutes of Tibo moving, many more with a person's looking and retries.
constexpr long CampaignRouteFrames = 6000;
const int HighestGrade = solver::GradeOptions{}.highestGap;

ShippedRoute shipped(const std::string& name) {
  const auto found = ShippedRoutes.find(name);
  return found == ShippedRoutes.end() ? ShippedRoute{} : found->second;
}

bool spansThreeScreens(const LevelHeader& h) {
  return h.width >= 3 * 640 || h.height >= 3 * 200;
}

// What the level designer promised: a chain of at least sixteen levels, growing from one screen
// to at least eight of three screens or more whose routes at their grade rest three times or
// more, with every object kind, several colour schemes, a low and a high gravity, and routes at
// their grades that add up to four minutes and more.
TEST(Campaign, TheLevelsMakeTheCampaignThatWasPromised) {
  const std::vector<std::string> chain = campaignChain();
  ASSERT_GE(chain.size(), 16u);
  int large = 0;
  long routeFrames = 0;

  std::set<std::pair<int, int>> schemes;
  bool lowGravity = false;
  bool highGravity = false;
  int walls = 0, platforms = 0, warps = 0, texts = 0;
  long largestArea = 0;
  for (const std::string& name : chain) {
    const Level level = readShippedLevel(name);
    const LevelHeader& h = level.header;
    schemes.insert({h.backgroundColor, h.tiboColor});
    lowGravity |= h.gravity < 1;
    highGravity |= h.gravity > 1;
    walls += h.wallCount;
    platforms += h.platformCount;
    warps += h.warpCount;
    texts += h.textCount;
    largestArea = std::max(largestArea, long{h.width} * h.height);
    // A big level is one a person crosses in stages: standing at least three times on the way.
    large += spansThreeScreens(h) && shipped(name).rests >= 3;
    routeFrames += shipped(name).frames;
    EXPECT_NE(h.backgroundColor, 8) << name << ": walls are drawn in colour 8";
    EXPECT_NE(h.backgroundColor, 6) << name << ": platforms are drawn in colour 6";
  }
  const Level first = readShippedLevel("0.lev");
  EXPECT_EQ(first.header.width, 640);
  EXPECT_EQ(first.header.height, 200);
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
  EXPECT_GE(large, 8) << "levels of three screens or more with three rests on the graded route";
  EXPECT_GE(routeFrames, CampaignRouteFrames) << "the graded routes, waits at rests not counted";
  EXPECT_GE(largestArea, 5L * first.header.width * first.header.height)
      << "the levels grow from one screen to many";
  EXPECT_GE(schemes.size(), 4u);
  EXPECT_TRUE(lowGravity);
  EXPECT_TRUE(highGravity);
  EXPECT_GT(walls, 0);
  EXPECT_GT(platforms, 0);
  EXPECT_GT(warps, 0);
  EXPECT_GT(texts, 0);
}

// The curve a newcomer climbs: every level at least as forgiving as its place asks, and none more
// forgiving than the one before it.
TEST(Campaign, TheGradesMeetTheirPlacesAndNeverRise) {
  const std::vector<std::string> chain = campaignChain();
  int before = HighestGrade;
  for (size_t place = 0; place < chain.size(); ++place) {
    const int grade = shipped(chain[place]).grade;
    EXPECT_GE(grade, gradeFloor(place)) << chain[place];
    EXPECT_LE(grade, before) << chain[place] << " is easier than the level before it";
    before = grade;
  }
  EXPECT_EQ(ShippedRoutes.size(), chain.size()) << "a route for every level and no other";
}

// Level 0 shows the steering, the next the jump on a floor that catches every fall; the first
// level that can kill comes after that one, and neither it nor the teacher can be crossed without
// jumping.
TEST(Campaign, TheFirstLevelThatCanKillComesAfterJumpingWasTaughtAndNeedsIt) {
  const std::vector<std::string> chain = campaignChain();
  size_t firstDeadly = 0;
  while (firstDeadly < chain.size() && hasFloorEverywhere(readShippedLevel(chain[firstDeadly]))) {
    ++firstDeadly;
  }
  ASSERT_LT(firstDeadly, chain.size()) << "no level can kill";
  ASSERT_GE(firstDeadly, 2u) << "the steering and the jump are taught on safe floors first";
  EXPECT_FALSE(needsJumping(readShippedLevel("0.lev"))) << "level 0 is the steering only";
  EXPECT_TRUE(needsJumping(readShippedLevel(chain[firstDeadly - 1]))) << chain[firstDeadly - 1];
  EXPECT_TRUE(needsJumping(readShippedLevel(chain[firstDeadly]))) << chain[firstDeadly];
}

bool says(const LevelText& text, std::initializer_list<const char*> words) {
  return std::all_of(words.begin(), words.end(), [&text](const char* word) {
    return text.text.find(word) != std::string::npos;
  });
}

// Level 0 tells a newcomer, before the first step, that presses add up: a held key runs away with
// Tibo.
TEST(Campaign, LevelZeroSaysToTapNotHold) {
  const Level first = readShippedLevel("0.lev");
  const Camera start{first.header.startX - 320, first.header.startY - 100};
  bool told = false;
  for (int i = 0; i < first.header.textCount; ++i) {
    const LevelText& text = first.texts[i];
    told |= says(text, {"add up", "tap", "hold"}) && readableWith(text, start);
  }
  EXPECT_TRUE(told);
}

// The first time a graded route lands on a platform while Tibo still rises, the rule has been
// read on the way there: a text that says a jump lands on its way up, shown on that level's route
// before that frame or on an earlier level's.
TEST(Campaign, LandingOnTheWayUpIsTaughtBeforeItFirstMatters) {
  bool taught = false;
  for (const std::string& name : campaignChain()) {
    const Level level = readShippedLevel(name);
    const solver::Grade& grade = gradeOf(level, name);
    ASSERT_TRUE(grade.route.solved()) << name;
    const std::vector<solver::SolveKey>& keys = grade.route.keys;
    const std::vector<Camera> cameras = camerasAlong(level, keys);
    long firstRising = -1;
    for (const GroundChange& change : groundChangesAlong(level, keys)) {
      if (!change.takeOff && change.rising) {
        firstRising = change.frame;
        break;
      }
    }
    const long readBefore = firstRising < 0 ? static_cast<long>(cameras.size()) : firstRising + 1;
    for (int i = 0; i < level.header.textCount; ++i) {
      const LevelText& text = level.texts[i];
      if (!says(text, {"way up"})) continue;
      taught |= std::any_of(cameras.begin(), cameras.begin() + readBefore,
                            [&text](Camera camera) { return readableWith(text, camera); });
    }
    if (firstRising >= 0) {
      EXPECT_TRUE(taught) << name << ": lands on the way up at frame " << firstRising
                          << " before any text said so";
      return;
    }
  }
  FAIL() << "no route lands on the way up";
}

class ShippedLevel : public testing::TestWithParam<std::string> {};

// The level fills its screens, every text stands clear of the rest, the flag is won by walking in
// under it, and every warp says where it leads.
TEST_P(ShippedLevel, FillsItsScreensAndLabelsItsWarps) {
  const std::string name = GetParam();
  const Level level = readShippedLevel(name);
  for (const Spot& corner : emptyStretches(level)) {
    ADD_FAILURE() << name << ": nothing to do in the two screens from " << corner.x << ","
                  << corner.y;
  }
  for (const std::string& clash : textClashes(level)) {
    ADD_FAILURE() << name << ": " << clash << " run into each other";
  }
  EXPECT_TRUE(goalCanBeWalkedInto(level)) << name << ": standing under the flag does not win";
  // No warp leads back to the start, and every one says where it goes.
  for (int i = 0; i < level.header.warpCount; ++i) {
    const Warp& warp = level.warps[i];
    EXPECT_FALSE(std::abs(warp.destX - level.header.startX) < 60 &&
                 std::abs(warp.destY - level.header.startY) < 60)
        << name << ": warp " << i + 1 << " leads back to the start";
    const LevelText* label = labelOf(level, warp);
    ASSERT_NE(label, nullptr) << name << ": warp " << i + 1 << " has no label";
    EXPECT_EQ(label->text.rfind("to ", 0), 0u)
        << name << ": warp " << i + 1 << " is labelled \"" << label->text << "\"";
  }
}

// The headless script delivers at a frame's first poll, where this demo's input all lies.
void script(platform::HeadlessBackend& backend, const platform::Demo& demo) {
  for (const auto& [moment, input] : demo.frames) {
    ASSERT_EQ(moment.poll, 0);
    for (const std::string& key : input.keys) backend.keyAt(moment.frame, key);
    if (input.movesPointer) {
      backend.mouseAt(moment.frame, input.pointer.x, input.pointer.y, input.pointer.buttons);
    }
  }
}

// The fields of a trace line, by name.
struct TracedFrame {
  long frame, levelNumber, x, y, speedX, speedY, facing, walkFrame, jumpUsed, lives, goalReached;
};

TracedFrame parseTraceLine(const std::string& line) {
  TracedFrame f{};
  std::istringstream in(line);
  in >> f.frame >> f.levelNumber >> f.x >> f.y >> f.speedX >> f.speedY >> f.facing >> f.walkFrame >>
      f.jumpUsed >> f.lives >> f.goalReached;
  return f;
}

// Pictures from the goal frame until the completion screen's panel is up: its 21-picture wipe
// and the panel's own.
constexpr long CompletionPictures = 23;

// Graded as `tibolevel grade` does it, the level has the grade, the rests and the route frames of
// the table. Its route at the grade keeps its keys that far apart between rests and survives any
// one key two frames off; along it there is always something to do within a screen, every hint can
// be read, every landing was in sight at the take-off, no wall face stands unannounced by a
// take-off or a landing, and the flag shows where the route sets off for it. Typed with its waits
// as a demo, it finishes the level when tibo2 plays it from its command line: one frame of play per
// frame typed, the goal on the last, no life lost, and the completion screen (the victory screen
// after the last level) up behind it. One test, as the grading is most of its time.
TEST_P(ShippedLevel, HasItsGradeAndItsRouteFinishesItInTibo2) {
  const std::string name = GetParam();
  const Level level = readShippedLevel(name);
  const ShippedRoute expected = shipped(name);
  ASSERT_GT(expected.grade, 0) << name << " has no grade in the table";
  const solver::Grade& grade = gradeOf(level, name);
  EXPECT_EQ(grade.grade, expected.grade) << name;
  const solver::SolveResult& route = grade.route;
  ASSERT_TRUE(route.solved()) << name;
  EXPECT_EQ(grade.rests(), expected.rests) << name;
  EXPECT_EQ(route.frames(), expected.frames) << name;
  EXPECT_GE(grade.figures.slack, 2);
  const std::vector<SolveKey>& typed = grade.typedKeys;
  EXPECT_TRUE(solver::survivesJitter(level, typed, 2, 0));
  EXPECT_EQ(playedFrames(level, typed, 1), static_cast<long>(typed.size()));

  const std::vector<Spot> spots = spotsOf(level);
  for (const solver::TiboPosition& at : route.positions) {
    const bool near = std::any_of(spots.begin(), spots.end(), [at](Spot spot) {
      return std::abs(spot.x - at.x) <= 640 && std::abs(spot.y - at.y) <= 200;
    });
    if (!near) ADD_FAILURE() << name << ": nothing to do around " << at.x << "," << at.y;
  }
  for (const std::string& landing : blindLandings(level, route.keys)) {
    ADD_FAILURE() << name << ": the landing at " << landing << " was out of sight at the take-off";
  }
  for (const std::string& face : unwarnedWallFaces(level, groundChangesAlong(level, route.keys))) {
    ADD_FAILURE() << name << ": a wall face unannounced near the take-off or landing at " << face;
  }
  EXPECT_EQ(flagOutOfSightFrom(level, grade), "") << name << ": the flag is out of sight";
  const std::vector<Camera> cameras = camerasAlong(level, typed);
  for (int i = 0; i < level.header.textCount; ++i) {
    const LevelText& text = level.texts[i];
    EXPECT_TRUE(std::any_of(cameras.begin(), cameras.end(),
                            [&text](Camera camera) { return readableWith(text, camera); }))
        << name << ": \"" << text.text << "\" at " << text.x << "," << text.y;
  }

  game::test::TempDir dir;
  copyCampaign(dir.path());
  const std::filesystem::path demoPath = dir.path() / "route.demo";
  const std::filesystem::path trace = dir.path() / "route.trace";
  const long first = tibolevel::firstPlayPicture((dir.path() / name).string());
  const platform::Demo demo = tibolevel::solutionDemo(typed, first, 60);
  platform::writeDemoFile(demoPath.string(), demo);
  ASSERT_EQ(runTibo2In(dir.path(), {"--headless", "--playdemo", demoPath.string(), "--trace",
                                    trace.string(), name}),
            0);
  const std::vector<std::string> lines = readLines(trace);
  ASSERT_EQ(lines.size(), typed.size()) << "one frame of play per frame typed";
  const TracedFrame atGoal = parseTraceLine(lines.back());
  EXPECT_EQ(atGoal.goalReached, 1) << lines.back();
  EXPECT_EQ(atGoal.lives, 5) << lines.back();
  EXPECT_EQ(atGoal.levelNumber, 0);

  game::test::GameHarness run;
  copyCampaign(run.pathOf(""));
  script(run.backend, demo);
  run.run(name, first + static_cast<long>(typed.size()) + CompletionPictures);
  ASSERT_FALSE(run.playFrames.empty());
  EXPECT_EQ(run.lastPlayFrame().state.lives, 5);
  const bool last = level.header.nextLevel == "x" || level.header.nextLevel == "X";
  const std::string shown =
      last ? "You beat Tibo 2!! Noice!!" : "Hit a key to go to the next level";
  EXPECT_TRUE(game::test::showsText(run.backend, shown, game::centredX(shown), last ? 60 : 110, 15))
      << name << ": \"" << shown << "\" is not shown";
}

INSTANTIATE_TEST_SUITE_P(Campaign, ShippedLevel, testing::ValuesIn(campaignChain()),
                         [](const testing::TestParamInfo<std::string>& level) {
                           std::string name = "level_" + level.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

// The whole campaign from the title menu's Play: each level's jitter-proof route follows the key
// that ends the last completion screen, and a key on the victory screen ends the program with
// every life kept.
TEST(Campaign, PlayingEveryLevelFromTheTitleMenuReachesTheVictoryScreen) {
  constexpr long KeyAfterGoal = 40;  // the completion screen's wipe is over by then
  const std::vector<std::string> chain = campaignChain();
  platform::Demo demo;
  demo.setPointer(0, {320, 50, 1});  // Play
  demo.setPointer(1, {320, 50, 0});
  int16_t jumpUsed = 0;
  long goalPicture = 0;
  for (size_t i = 0; i < chain.size(); ++i) {
    // Where level i begins: the run so far, stopped at that level's first frame of play.
    game::test::GameHarness upTo;
    copyCampaign(upTo.pathOf(""));
    script(upTo.backend, demo);
    long firstPicture = -1;
    upTo.onPlayFrame = [&](const game::Game& g) {
      if (g.state.levelNumber == static_cast<int16_t>(i)) {
        firstPicture = upTo.machine.frameCount();
        throw pc::ProgramEnd{0};
      }
    };
    upTo.run("", goalPicture + 1000);
    ASSERT_GE(firstPicture, 0) << chain[i] << " never began";

    const Level level = readShippedLevel(chain[i]);
    const solver::Grade& grade = gradeOf(level, chain[i], jumpUsed);
    ASSERT_TRUE(grade.route.solved()) << chain[i];
    const std::vector<SolveKey>& typed = grade.typedKeys;
    // The title menu's frame that presses Play reads (and throws away) a key of the same picture
    // as the first frame of play, as the completion screen's wait reads its Enter.
    if (i == 0) demo.addKey(firstPicture, " ");
    for (size_t f = 0; f < typed.size(); ++f) {
      if (typed[f] != SolveKey::None) {
        demo.addKey(firstPicture + static_cast<long>(f), solver::solveKeyString(typed[f]));
      }
    }
    goalPicture = firstPicture + static_cast<long>(typed.size()) - 1;
    demo.addKey(goalPicture + KeyAfterGoal, pc::KeyEnter);

    // The jump flag is the one thing of the movement a level begins with from the last one.
    game::test::GameHarness toGoal;
    copyCampaign(toGoal.pathOf(""));
    script(toGoal.backend, demo);
    toGoal.run("", goalPicture + 1);
    ASSERT_FALSE(toGoal.playFrames.empty());
    ASSERT_EQ(toGoal.lastPlayFrame().state.goalReached, 1) << chain[i];
    EXPECT_EQ(toGoal.lastPlayFrame().state.lives, 5) << chain[i];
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
  platform::writeDemoFile(demoPath.string(), demo);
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

// A landing is judged by what was on the screen as Tibo left the ground. Under strong gravity a
// jump's top is far above the platform it lands on, and there the vertical speed is 0 for a frame
// too: that frame is no take-off. A walk off a ledge onto a platform far below is a jump into
// the unknown.
TEST(Campaign, ALandingIsJudgedFromTheFrameTiboLeftTheGround) {
  // A push to the right every 5 frames from `first` on, 60 frames in all.
  auto pushes = [](SolveKey opening, size_t first) {
    std::vector<SolveKey> keys(60, SolveKey::None);
    keys[0] = opening;
    for (size_t frame = first; frame <= 25; frame += 5) keys[frame] = SolveKey::Right;
    return keys;
  };
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<SolveKey> keys;
    size_t blind;
  };
  const Case cases[] = {
      {"a high jump over a gap onto a platform in sight",
       {"1400,300,1250,220,330,240,14,1,\"x\",1.5,0,2,0,0", "0,250,400,265", "600,250,1400,265"},
       pushes(SolveKey::Up, 1),
       0},
      {"a walk off a ledge onto a platform 160 pixels below",
       {"800,300,600,230,60,90,14,1,\"x\",1,0,2,0,0", "0,100,300,115", "300,260,800,275"},
       pushes(SolveKey::Right, 5),
       1},
  };
  for (const Case& c : cases) {
    std::string bytes;
    for (const std::string& line : c.lines) bytes += line + "\r\n";
    Level level;
    readLevel(bytes, level);
    const std::vector<GroundChange> changes = groundChangesAlong(level, c.keys);
    ASSERT_TRUE(std::any_of(changes.begin(), changes.end(),
                            [](const GroundChange& change) { return !change.takeOff; }))
        << c.what << ": no landing";
    EXPECT_EQ(blindLandings(level, c.keys).size(), c.blind) << c.what;
  }
}

TEST(Campaign, AHandWrittenDemoFinishesLevelZero) {
  game::test::TempDir dir;
  copyCampaign(dir.path());
  const std::filesystem::path demo = dir.path() / "hand.demo";
  const std::filesystem::path trace = dir.path() / "hand.trace";
  writeBytes(demo,
             "# Level 0 by hand: a push to the right now and then, as a newcomer types, until\n"
             "# Tibo walks in under the flag.\n"
             "0 key right\n"
             "15 key right\n"
             "30 key right\n"
             "45 key right\n"
             "60 key right\n"
             "75 key right\n"
             "90 key right\n"
             "105 key right\n"
             "300 end       # after the completion screen\n");
  ASSERT_EQ(runTibo2In(dir.path(), {"--headless", "--playdemo", demo.string(), "--trace",
                                    trace.string(), "0.lev"}),
            0);
  const std::vector<std::string> lines = readLines(trace);
  ASSERT_FALSE(lines.empty());
  const TracedFrame last = parseTraceLine(lines.back());
  EXPECT_EQ(last.goalReached, 1) << lines.back();
  EXPECT_EQ(last.lives, 5) << lines.back();
  EXPECT_EQ(last.levelNumber, 0);
  EXPECT_EQ(last.speedY, 0) << "he walked in on the floor";
  EXPECT_LT(last.frame, 200);
}

}  // namespace
}  // namespace tibo::campaign::test
