#include "tests/campaign/campaign_support.h"

#include "game/program_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <tuple>

#include "game/play_step.h"
#include "game/play_trace.h"
#include "level/level_file.h"
#include "platform/program.h"
#include "solver/frame_bound.h"
#include "tests/game/game_harness.h"

namespace tibo::campaign::test {

namespace {

bool namesFinalLevel(const std::string& next) {
  return next == "x" || next == "X";
}

}  // namespace

std::filesystem::path levelsDir() {
  return TIBO_LEVELS_DIR;
}

Level readShippedLevel(const std::string& name) {
  Level level;
  readLevelFile((levelsDir() / name).string(), level);
  return level;
}

std::vector<std::string> campaignChain() {
  std::vector<std::string> chain{"0.lev"};
  for (;;) {
    std::string next = readShippedLevel(chain.back()).header.nextLevel;
    if (namesFinalLevel(next)) return chain;
    for (const std::string& seen : chain) {
      if (seen == next) throw std::runtime_error("the campaign comes back to " + next);
    }
    chain.push_back(next);
  }
}

void copyCampaign(const std::filesystem::path& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(levelsDir())) {
    if (entry.path().extension() == ".lev") {
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
    }
  }
}

int runTibo2In(const std::filesystem::path& dir, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{"tibo2"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  InDirectory inRunDirectory(dir);
  return kit::runProgram(static_cast<int>(words.size()), argv.data(), game::tibo2ProgramInfo(),
                         game::runTibo2Program);
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

long playedFrames(const Level& level, const std::vector<solver::SolveKey>& keys, int minGap) {
  game::test::PlayBench bench({"200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0"});
  bench.game.level = level;
  game::placeTiboAtStart(bench.game.state, level.header);
  long lastKey = -minGap;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != solver::SolveKey::None) {
      EXPECT_GE(static_cast<long>(i) - lastKey, minGap)
          << "keys at frames " << lastKey << ", " << i;
      lastKey = static_cast<long>(i);
    }
    bench.game.state.frameKey = solver::solveKeyString(keys[i]);
    game::PlayOutcome outcome = game::playStep(bench.game, game::Drawing::Off);
    if (outcome == game::PlayOutcome::GoalReached) return static_cast<long>(i) + 1;
    if (outcome != game::PlayOutcome::Continue) return -1;
  }
  return -1;
}

void expectBoundHoldsAlong(const Level& level, const std::vector<solver::SolveKey>& keys,
                           int minGap) {
  solver::FrameBound bound(level, minGap, 1000);
  game::test::PlayBench bench({"200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0"});
  bench.game.level = level;
  game::placeTiboAtStart(bench.game.state, level.header);
  int sinceKey = minGap - 1;
  const long total = static_cast<long>(keys.size());
  for (long i = 0; i < total; ++i) {
    const game::GameState& s = bench.game.state;
    solver::MoveState state{s.tiboX,
                            s.tiboY,
                            s.speedX,
                            s.speedY,
                            static_cast<uint8_t>(s.jumpUsed),
                            static_cast<uint8_t>(sinceKey)};
    ASSERT_LE(bound.framesToGoal(state), total - i) << "at frame " << i;
    const solver::SolveKey key = keys[static_cast<size_t>(i)];
    bench.game.state.frameKey = solver::solveKeyString(key);
    game::playStep(bench.game, game::Drawing::Off);
    sinceKey = key == solver::SolveKey::None ? std::min(sinceKey + 1, minGap - 1) : 0;
  }
}

std::vector<Camera> camerasAlong(const Level& level, const std::vector<solver::SolveKey>& keys) {
  game::test::PlayBench bench({"200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0"});
  bench.game.level = level;
  game::GameState& state = bench.game.state;
  game::placeTiboAtStart(state, level.header);
  std::vector<Camera> cameras{{state.tiboX - 320, state.tiboY - 100}};
  for (solver::SolveKey key : keys) {
    state.frameKey = solver::solveKeyString(key);
    game::playStep(bench.game, game::Drawing::Off);
    cameras.push_back({state.cameraX, state.cameraY});
  }
  return cameras;
}

bool readableWith(const LevelText& text, Camera camera) {
  constexpr int HudRows = 16;
  constexpr int GlyphSize = 8;
  const int x = text.x - camera.x;
  const int y = text.y - camera.y;
  const int width = GlyphSize * static_cast<int>(text.text.size());
  return x >= 0 && x <= 639 - width - 1 && y >= HudRows && y <= 199 - GlyphSize;
}

int gradeFloor(size_t place) {
  if (place < 3) return 7;
  if (place < 6) return 6;
  return 5;
}

const solver::Grade& gradeOf(const Level& level, const std::string& name, int highestGap,
                             int16_t jumpUsed) {
  // The searches take most of the test program's time and several tests ask for the same ones, so
  // each is made once per run.
  static std::map<std::tuple<std::string, int, int16_t>, solver::Grade> graded;
  const auto key = std::make_tuple(name, highestGap, jumpUsed);
  auto found = graded.find(key);
  if (found != graded.end()) return found->second;
  solver::GradeOptions options;
  options.highestGap = highestGap;
  options.jumpUsed = jumpUsed;
  return graded.emplace(key, solver::gradeLevel(level, options)).first->second;
}

bool hasFloorEverywhere(const Level& level) {
  const LevelHeader& h = level.header;
  auto isFloor = [&h, &level](int x1, int y1, int x2) {
    constexpr int Edge = 15;  // the clamp keeps Tibo this far inside the level's sides
    if (!(x1 - 10 < Edge && x2 + 10 > h.width - Edge) || y1 - 10 > h.height) return false;
    if (!(h.startY < y1 + 5)) return false;
    for (int i = 0; i < h.warpCount; ++i) {
      if (!(level.warps[i].destY < y1 + 5)) return false;
    }
    return true;
  };
  for (int i = 0; i < h.platformCount; ++i) {
    const Platform& p = level.platforms[i];
    if (isFloor(p.x1, p.y1, p.x2)) return true;
  }
  for (int i = 0; i < h.wallCount; ++i) {
    const Wall& w = level.walls[i];
    if (isFloor(w.x1, w.y1, w.x2)) return true;
  }
  return false;
}

bool needsJumping(const Level& level) {
  Level noLift = level;
  noLift.header.gravity = 0;
  solver::SolveOptions options;
  options.minGap = 1;
  const solver::SolveResult result = solver::solveLevel(noLift, options);
  EXPECT_NE(result.outcome, solver::SolveOutcome::StateBudget) << "the search did not finish";
  return result.outcome == solver::SolveOutcome::NoSolution;
}

std::vector<Spot> spotsOf(const Level& level) {
  const LevelHeader& h = level.header;
  constexpr int GoalWidth = 100;
  constexpr int GlyphSize = 8;
  std::vector<Spot> spots{{h.startX, h.startY}, {h.goalX, h.goalY}, {h.goalX + GoalWidth, h.goalY}};
  for (int i = 0; i < h.platformCount; ++i) {
    spots.push_back({level.platforms[i].x1, level.platforms[i].y1});
    spots.push_back({level.platforms[i].x2, level.platforms[i].y1});
  }
  for (int i = 0; i < h.wallCount; ++i) {
    spots.push_back({level.walls[i].x1, level.walls[i].y1});
    spots.push_back({level.walls[i].x2, level.walls[i].y1});
  }
  for (int i = 0; i < h.warpCount; ++i) {
    spots.push_back({level.warps[i].x, level.warps[i].y});
    spots.push_back({level.warps[i].destX, level.warps[i].destY});
  }
  for (int i = 0; i < h.textCount; ++i) {
    const LevelText& text = level.texts[i];
    spots.push_back({text.x, text.y});
    spots.push_back({text.x + GlyphSize * static_cast<int>(text.text.size()), text.y});
  }
  return spots;
}

std::vector<Spot> emptyStretches(const Level& level) {
  const int width = std::min<int>(2 * 640, level.header.width);
  const int height = std::min<int>(2 * 200, level.header.height);
  const std::vector<Spot> spots = spotsOf(level);
  std::vector<Spot> empty;
  auto tryAt = [&](int left, int top) {
    for (const Spot& spot : spots) {
      if (spot.x >= left && spot.x <= left + width && spot.y >= top && spot.y <= top + height) {
        return;
      }
    }
    empty.push_back({left, top});
  };
  const int lastLeft = level.header.width - width;
  const int lastTop = level.header.height - height;
  for (int left = 0;; left = std::min(left + 40, lastLeft)) {
    for (int top = 0;; top = std::min(top + 25, lastTop)) {
      tryAt(left, top);
      if (top == lastTop) break;
    }
    if (left == lastLeft) break;
  }
  return empty;
}

const LevelText* labelOf(const Level& level, const Warp& warp) {
  const LevelText* nearest = nullptr;
  long nearestDistance = 0;
  const Camera atEntry{warp.x - 320, warp.y - 100};
  for (int i = 0; i < level.header.textCount; ++i) {
    const LevelText& text = level.texts[i];
    const long dx = text.x - warp.x;
    const long dy = text.y - warp.y;
    if (std::labs(dx) > 120 || std::labs(dy) > 60 || !readableWith(text, atEntry)) continue;
    const long distance = dx * dx + dy * dy;
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = &text;
      nearestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace tibo::campaign::test
