#include "tests/campaign/campaign_support.h"

#include "game/program_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "game/play_step.h"
#include "game/program_run.h"
#include "level/level_file.h"
#include "platform/program.h"
#include "solver/frame_bound.h"
#include "tests/game/game_harness.h"

namespace tibo::campaign::test {

namespace {

// The level loaded in a game of its own with Tibo on the start point, for its play step alone.
std::unique_ptr<game::test::PlayBench> playedOn(const Level& level) {
  auto bench = std::make_unique<game::test::PlayBench>(
      std::initializer_list<std::string>{"200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0"});
  bench->game.level = level;
  game::placeTiboAtStart(bench->game.state, level.header);
  return bench;
}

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

// Follows each header's nextLevel from 0.lev until it is x or X, an end mark that is not put in
// the list. Each new name is compared with all earlier ones, the current level included, because a
// loop such as 0.lev, 1.lev, 0.lev would never end.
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
  return platform::runProgram(static_cast<int>(words.size()), argv.data(), game::tibo2ProgramInfo(),
                              game::runTibo2Program);
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Returns the number of frames up to and including the one that reaches the goal, so a goal on the
// first frame gives 1. Any other ending, or running out of keys, gives -1. Keys closer than minGap
// frames fail the test, but the replay goes on.
long playedFrames(const Level& level, const std::vector<solver::SolveKey>& keys, int minGap) {
  const std::unique_ptr<game::test::PlayBench> played = playedOn(level);
  game::test::PlayBench& bench = *played;
  // Lets a key on frame 0 pass, as 0 - (-minGap) is exactly minGap.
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

// Checks that the solver's bound does not exceed the frames the replay still needs. The keys have
// to reach the goal on their last frame, because total - i is taken as the frames left and the
// outcome of each step is ignored.
void expectBoundHoldsAlong(const Level& level, const std::vector<solver::SolveKey>& keys,
                           int minGap) {
  solver::FrameBound bound(level, minGap, 1000);
  const std::unique_ptr<game::test::PlayBench> played = playedOn(level);
  game::test::PlayBench& bench = *played;
  // Frames since the last key, capped at minGap - 1, from where a key may follow at once. With
  // minGap 4 it starts at 3, is 0 after a key on frame 0 and is back at 3 for frame 4.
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
  const std::unique_ptr<game::test::PlayBench> played = playedOn(level);
  game::test::PlayBench& bench = *played;
  game::GameState& state = bench.game.state;
  // No step has run yet, so the first camera is worked out from the start point. The result has
  // one entry more than keys, and entry i + 1 is the view after keys[i].
  std::vector<Camera> cameras{{state.tiboX - 320, state.tiboY - 100}};
  for (solver::SolveKey key : keys) {
    state.frameKey = solver::solveKeyString(key);
    game::playStep(bench.game, game::Drawing::Off);
    cameras.push_back({state.cameraX, state.cameraY});
  }
  return cameras;
}

// True when the whole text is on the screen and below the top 16 rows. Ten characters are 80
// pixels wide, so x may run from 0 to 558 and y from 16 to 191.
bool readableWith(const LevelText& text, Camera camera) {
  constexpr int HudRows = 16;
  constexpr int GlyphSize = 8;
  const int x = text.x - camera.x;
  const int y = text.y - camera.y;
  const int width = GlyphSize * static_cast<int>(text.text.size());
  return x >= 0 && x <= 639 - width - 1 && y >= HudRows && y <= 199 - GlyphSize;
}

int gradeFloor(size_t place) {
  if (place < 4) return 8;
  if (place < 10) return 7;
  return 6;
}

const solver::Grade& gradeOf(const Level& level, const std::string& name, int16_t jumpUsed) {
  // The searches take most of the test program's time and several tests ask for the same ones, so
  // each is made once per run.
  static std::map<std::pair<std::string, int16_t>, solver::Grade> graded;
  const auto key = std::make_pair(name, jumpUsed);
  auto found = graded.find(key);
  if (found != graded.end()) return found->second;
  solver::GradeOptions options;
  options.threads = 2;
  options.jumpUsed = jumpUsed;
  return graded.emplace(key, solver::gradeLevel(level, options)).first->second;
}

bool hasFloorEverywhere(const Level& level) {
  const LevelHeader& h = level.header;
  auto isFloor = [&h, &level](int x1, int y1, int x2) {
    constexpr int Edge = 15;  // the clamp keeps Tibo this far inside the level's sides
    // A single surface has to span everything between the clamps; pieces that cover the width
    // together do not count. With a width of 1000, x1 may be at most 24 and x2 must be at least
    // 976.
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

// Searches a copy with gravity 0, leaving the caller's level as it is. True needs a search that
// ended with no solution; one that ran out of its state budget fails the test and returns false.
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
  // The final step is shortened to end flush with the far edge: a lastLeft of 50 gives 0, 40, 50.
  // The exit test comes after the windows are tried, so a lastLeft of 0 still gets its one column.
  for (int left = 0;; left = std::min(left + 40, lastLeft)) {
    for (int top = 0;; top = std::min(top + 25, lastTop)) {
      tryAt(left, top);
      if (top == lastTop) break;
    }
    if (left == lastLeft) break;
  }
  return empty;
}

bool goalCanBeWalkedInto(const Level& level) {
  const LevelHeader& h = level.header;
  constexpr int FlagMiddle = 50;
  // Stands Tibo on a surface under the middle of the goal and lets one step without a key decide.
  // With goalX 300, x is 350, so x1 must be below 360 and x2 above 340. Each try gets a new game
  // because a step changes the state.
  auto standsInGoal = [&](int x1, int y1, int x2) {
    const int x = h.goalX + FlagMiddle;
    if (!(x1 - 10 < x && x < x2 + 10)) return false;
    const std::unique_ptr<game::test::PlayBench> played = playedOn(level);
    game::test::PlayBench& bench = *played;
    game::GameState& state = bench.game.state;
    state.tiboX = static_cast<int16_t>(x);
    state.tiboY = static_cast<int16_t>(y1 - 10);
    state.frameKey.clear();
    return game::playStep(bench.game, game::Drawing::Off) == game::PlayOutcome::GoalReached;
  };
  for (int i = 0; i < h.platformCount; ++i) {
    const Platform& p = level.platforms[i];
    if (standsInGoal(p.x1, p.y1, p.x2)) return true;
  }
  for (int i = 0; i < h.wallCount; ++i) {
    const Wall& w = level.walls[i];
    if (standsInGoal(w.x1, w.y1, w.x2)) return true;
  }
  return false;
}

std::vector<std::string> blindLandings(const Level& level,
                                       const std::vector<solver::SolveKey>& keys) {
  constexpr int HudRows = 16;
  constexpr int WarpLeap = 40;  // more than a frame's move
  struct Surface {
    int x1, y1, x2, y2;
  };
  std::vector<Surface> surfaces;
  for (int i = 0; i < level.header.platformCount; ++i) {
    const Platform& p = level.platforms[i];
    surfaces.push_back({p.x1, p.y1, p.x2, p.y2});
  }
  for (int i = 0; i < level.header.wallCount; ++i) {
    const Wall& w = level.walls[i];
    surfaces.push_back({w.x1, w.y1, w.x2, w.y2});
  }
  auto shown = [](const Surface& s, Camera camera) {
    return std::max(s.x1, s.x2) >= camera.x && std::min(s.x1, s.x2) <= camera.x + 639 &&
           std::max(s.y1, s.y2) >= camera.y + HudRows && std::min(s.y1, s.y2) <= camera.y + 199;
  };
  const std::unique_ptr<game::test::PlayBench> played = playedOn(level);
  game::test::PlayBench& bench = *played;
  game::GameState& state = bench.game.state;
  std::vector<std::string> blind;
  Camera takeOff{state.tiboX - 320, state.tiboY - 100};
  bool grounded = true;
  for (solver::SolveKey key : keys) {
    const Camera before{state.tiboX - 320, state.tiboY - 100};
    if (grounded) takeOff = before;
    state.frameKey = solver::solveKeyString(key);
    if (game::playStep(bench.game, game::Drawing::Off) != game::PlayOutcome::Continue) break;
    // A warp shows a new place: what is seen on arrival is what the landing is judged by.
    const Camera after{state.tiboX - 320, state.tiboY - 100};
    if (std::abs(after.x - before.x) > WarpLeap || std::abs(after.y - before.y) > WarpLeap) {
      takeOff = after;
    }
    auto standsOn = [&state](const Surface& s) {
      return state.speedY == 0 && state.tiboY == s.y1 - 10 && s.x1 - 10 < state.tiboX &&
             state.tiboX < s.x2 + 10;
    };
    // Standing, not merely at the top of a jump, where the vertical speed is 0 for a frame too:
    // the take-off is the last frame on the ground.
    const bool landed = std::any_of(surfaces.begin(), surfaces.end(), standsOn);
    if (landed && !grounded) {
      for (const Surface& s : surfaces) {
        if (standsOn(s) && !shown(s, takeOff)) {
          blind.push_back(std::to_string(state.tiboX) + "," + std::to_string(state.tiboY) +
                          " (taking off at " + std::to_string(takeOff.x + 320) + "," +
                          std::to_string(takeOff.y + 100) + ")");
        }
      }
    }
    grounded = landed;
  }
  return blind;
}

std::vector<std::string> textClashes(const Level& level) {
  struct Box {
    int left, top, right, bottom;  // inclusive
  };
  constexpr int GlyphSize = 8;
  constexpr int GoalWidth = 100;
  constexpr int GoalHeight = 30;
  auto textBox = [](const LevelText& text) {
    return Box{text.x, text.y, text.x + GlyphSize * static_cast<int>(text.text.size()) - 1,
               text.y + GlyphSize - 1};
  };
  // across and down add a margin. With across 8, a text ending at column 15 meets one starting at
  // 23 but not at 24; with both at 0 the boxes must share a pixel.
  auto meet = [](Box a, Box b, int across, int down) {
    return a.left <= b.right + across && b.left <= a.right + across && a.top <= b.bottom + down &&
           b.top <= a.bottom + down;
  };
  const LevelHeader& h = level.header;
  std::vector<std::pair<std::string, Box>> covers{
      {"the goal", {h.goalX, h.goalY, h.goalX + GoalWidth, h.goalY + GoalHeight}}};
  auto addRectangle = [&covers](const std::string& what, int x1, int y1, int x2, int y2) {
    covers.push_back(
        {what, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}});
  };
  for (int i = 0; i < h.wallCount; ++i) {
    const Wall& w = level.walls[i];
    addRectangle("wall " + std::to_string(i + 1), w.x1, w.y1, w.x2, w.y2);
  }
  for (int i = 0; i < h.platformCount; ++i) {
    const Platform& p = level.platforms[i];
    addRectangle("platform " + std::to_string(i + 1), p.x1, p.y1, p.x2, p.y2);
  }
  std::vector<std::string> clashes;
  for (int i = 0; i < h.textCount; ++i) {
    const LevelText& text = level.texts[i];
    const Box box = textBox(text);
    for (int j = i + 1; j < h.textCount; ++j) {
      if (meet(box, textBox(level.texts[j]), GlyphSize, 2)) {
        clashes.push_back("\"" + text.text + "\" and \"" + level.texts[j].text + "\"");
      }
    }
    for (const auto& [what, cover] : covers) {
      if (meet(box, cover, 0, 0)) clashes.push_back("\"" + text.text + "\" and " + what);
    }
  }
  return clashes;
}

// Returns null when no text is near enough and readable as Tibo enters the warp. The pointer leads
// into level, which has to outlive it.
const LevelText* labelOf(const Level& level, const Warp& warp) {
  const LevelText* nearest = nullptr;
  long nearestDistance = 0;
  const Camera atEntry{warp.x - 320, warp.y - 100};
  for (int i = 0; i < level.header.textCount; ++i) {
    const LevelText& text = level.texts[i];
    const long dx = text.x - warp.x;
    const long dy = text.y - warp.y;
    if (std::labs(dx) > 120 || std::labs(dy) > 60 || !readableWith(text, atEntry)) continue;
    // Squares are enough for comparing: offsets of -100, 20 give 10400 and beat 90, 60 with 11700.
    // On a tie the earlier text stays.
    const long distance = dx * dx + dy * dy;
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = &text;
      nearestDistance = distance;
    }
  }
  return nearest;
}

namespace {

struct Surface {
  int x1, y1, x2;
};

std::vector<Surface> surfacesOf(const Level& level) {
  std::vector<Surface> surfaces;
  for (int i = 0; i < level.header.platformCount; ++i) {
    const Platform& p = level.platforms[i];
    surfaces.push_back({p.x1, p.y1, p.x2});
  }
  for (int i = 0; i < level.header.wallCount; ++i) {
    const Wall& w = level.walls[i];
    surfaces.push_back({w.x1, w.y1, w.x2});
  }
  return surfaces;
}

// Standing, not merely at the top of a jump, where the vertical speed is 0 for a frame too.
bool standsOnSomething(const std::vector<Surface>& surfaces, const game::GameState& state) {
  if (state.speedY != 0) return false;
  return std::any_of(surfaces.begin(), surfaces.end(), [&state](const Surface& s) {
    return state.tiboY == s.y1 - 10 && s.x1 - 10 < state.tiboX && state.tiboX < s.x2 + 10;
  });
}

double distanceToFace(int x, int y, int faceX, int top, int bottom) {
  const int dy = y < top ? top - y : (y > bottom ? y - bottom : 0);
  return std::hypot(double(x - faceX), double(dy));
}

bool warnsOfWalls(const Level& level, int x, int y) {
  constexpr int GlyphSize = 8;
  for (int i = 0; i < level.header.textCount; ++i) {
    const LevelText& text = level.texts[i];
    std::string lower = text.text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("wall") == std::string::npos) continue;
    const int right = text.x + GlyphSize * static_cast<int>(text.text.size());
    const int across = x < text.x ? text.x - x : (x > right ? x - right : 0);
    if (across <= 240 && std::abs(text.y - y) <= 120) return true;
  }
  return false;
}

}  // namespace

std::vector<GroundChange> groundChangesAlong(const Level& level,
                                             const std::vector<solver::SolveKey>& keys) {
  const std::vector<Surface> surfaces = surfacesOf(level);
  const std::unique_ptr<game::test::PlayBench> played = playedOn(level);
  game::GameState& state = played->game.state;
  std::vector<GroundChange> changes;
  bool grounded = true;
  for (size_t f = 0; f < keys.size(); ++f) {
    const int x = state.tiboX;
    const int y = state.tiboY;
    const bool rising = state.speedY < 0;
    state.frameKey = solver::solveKeyString(keys[f]);
    if (game::playStep(played->game, game::Drawing::Off) != game::PlayOutcome::Continue) break;
    const bool standing = standsOnSomething(surfaces, state);
    const long frame = static_cast<long>(f);
    if (grounded && !standing) changes.push_back({frame, x, y, true, false});
    if (!grounded && standing) changes.push_back({frame, state.tiboX, state.tiboY, false, rising});
    grounded = standing;
  }
  return changes;
}

std::vector<std::string> unwarnedWallFaces(const Level& level,
                                           const std::vector<GroundChange>& changes) {
  constexpr double Clearance = 60;
  std::vector<std::string> unwarned;
  for (const GroundChange& at : changes) {
    for (int i = 0; i < level.header.wallCount; ++i) {
      const Wall& w = level.walls[i];
      const int top = std::min(w.y1, w.y2);
      const int bottom = std::max(w.y1, w.y2);
      const bool near = distanceToFace(at.x, at.y, w.x1, top, bottom) < Clearance ||
                        distanceToFace(at.x, at.y, w.x2, top, bottom) < Clearance;
      if (near && !warnsOfWalls(level, at.x, at.y)) {
        unwarned.push_back(std::to_string(at.x) + "," + std::to_string(at.y) + " and wall " +
                           std::to_string(i + 1));
      }
    }
  }
  return unwarned;
}

std::string flagOutOfSightFrom(const Level& level, const solver::Grade& grade) {
  constexpr int HudRows = 16;
  constexpr int WarpLeap = 40;  // more than a frame's move
  const std::vector<solver::TiboPosition>& at = grade.route.positions;
  // Where the way in begins: the last take-off, rest or warp arrival.
  long from = grade.route.restFrames.empty() ? 0 : grade.route.restFrames.back();
  long until = static_cast<long>(at.size()) - 1;
  for (const GroundChange& change : groundChangesAlong(level, grade.route.keys)) {
    if (change.takeOff && change.frame >= from) from = change.frame;
  }
  for (long f = from + 1; f < static_cast<long>(at.size()); ++f) {
    const size_t i = static_cast<size_t>(f);
    if (std::abs(at[i].x - at[i - 1].x) > WarpLeap || std::abs(at[i].y - at[i - 1].y) > WarpLeap) {
      from = f;
    }
  }
  for (const GroundChange& change : groundChangesAlong(level, grade.route.keys)) {
    if (!change.takeOff && change.frame > from) {
      until = change.frame + 1;
      break;
    }
  }
  for (long f = from; f <= until; ++f) {
    const solver::TiboPosition p = at[static_cast<size_t>(f)];
    const int x = level.header.goalX + 50 - (p.x - 320);
    const int y = level.header.goalY + 5 - (p.y - 100);
    if (x >= 0 && x <= 639 && y >= HudRows && y <= 199) return "";
  }
  return std::to_string(at[static_cast<size_t>(from)].x) + "," +
         std::to_string(at[static_cast<size_t>(from)].y) + " (frame " + std::to_string(from) + ")";
}

}  // namespace tibo::campaign::test
