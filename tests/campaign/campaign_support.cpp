#include "tests/campaign/campaign_support.h"

#include "game/program_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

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

InDirectory::InDirectory(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

InDirectory::~InDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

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

void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

solver::SolveResult solveShipped(const Level& level, int16_t jumpUsed) {
  solver::SolveOptions options;
  options.minGap = 3;
  options.maxFrames = 1000;
  options.jumpUsed = jumpUsed;
  return solver::solveLevel(level, options);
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

}  // namespace tibo::campaign::test
