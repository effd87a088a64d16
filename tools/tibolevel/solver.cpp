#include "tools/tibolevel/solver.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "game/game.h"
#include "game/play_step.h"
#include "pc/failure.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "tools/tibolevel/solve_bound.h"
#include "tools/tibolevel/solve_states.h"

namespace tibo::tibolevel {

namespace {

constexpr std::array<SolveKey, 5> Keys{SolveKey::None, SolveKey::Left, SolveKey::Right,
                                       SolveKey::Up, SolveKey::Down};

// One play step of the real game on a movement state. Answers false when Tibo is lost: he fell
// out, or the step failed as it would in the game (a position past the 16-bit range).
enum class StepEnd { Going, Goal, Lost };

class Stepper {
 public:
  explicit Stepper(const Level& level) : machine_(backend_), game_(machine_) {
    game_.level = level;
  }

  StepEnd step(const MoveState& from, SolveKey key, MoveState& to) {
    game::GameState& s = game_.state;
    s.tiboX = from.x;
    s.tiboY = from.y;
    s.speedX = from.speedX;
    s.speedY = from.speedY;
    s.jumpUsed = from.jumpUsed;
    s.goalReached = 0;
    s.lives = 5;  // a fall in an earlier step took one
    s.frameKey = solveKeyString(key);
    game::PlayOutcome outcome;
    try {
      outcome = game::playStep(game_, game::Drawing::Off);
    } catch (const Failure&) {
      return StepEnd::Lost;
    }
    to.x = s.tiboX;
    to.y = s.tiboY;
    to.speedX = s.speedX;
    to.speedY = s.speedY;
    to.jumpUsed = static_cast<uint8_t>(s.jumpUsed);
    if (outcome == game::PlayOutcome::GoalReached) return StepEnd::Goal;
    if (outcome != game::PlayOutcome::Continue) return StepEnd::Lost;
    return StepEnd::Going;
  }

 private:
  kit::HeadlessBackend backend_;
  kit::Machine machine_;
  game::Game game_;
};

// A state that could already take a key sooner, reached as fast, has every future this one has.
bool outdone(const StateStore& store, MoveState state, int frames, int lastGap) {
  for (int since = state.sinceKey + 1; since <= lastGap; ++since) {
    state.sinceKey = static_cast<uint8_t>(since);
    int known = store.framesTo(state);
    if (known >= 0 && known <= frames) return true;
  }
  return false;
}

std::vector<SolveKey> keysTo(const StateStore& store, uint32_t node, SolveKey last) {
  std::vector<SolveKey> keys{last};
  for (uint32_t at = node; store.node(at).parent != StateStore::NoParent;
       at = store.node(at).parent) {
    keys.push_back(store.node(at).key);
  }
  return {keys.rbegin(), keys.rend()};
}

}  // namespace

const char* solveKeyName(SolveKey key) {
  static constexpr std::array<const char*, 5> Names{"none", "left", "right", "up", "down"};
  return Names[static_cast<size_t>(key)];
}

const std::string& solveKeyString(SolveKey key) {
  static const std::array<std::string, 5> Strings{"", kit::KeyLeft, kit::KeyRight, kit::KeyUp,
                                                  kit::KeyDown};
  return Strings[static_cast<size_t>(key)];
}

// A* over movement states with the frame bound: states wait in buckets by the frames their
// shortest input can need at least, and the first goal met is the nearest one.
SolveResult solveLevel(const Level& level, const SolveOptions& options) {
  if (options.minGap < 1 || options.minGap > StateStore::MaxMinGap) {
    throw Failure(error_number::IllegalFunctionCall,
                  "--min-gap must lie between 1 and " + std::to_string(StateStore::MaxMinGap));
  }
  if (!StateStore::fitsSpeedY(level.header.gravity)) {
    throw Failure(error_number::IllegalFunctionCall, "the gravity is too strong to search");
  }
  const auto started = std::chrono::steady_clock::now();
  const int lastGap = options.minGap - 1;
  const long maxFrames = options.maxFrames;
  FrameBound bound(level, options.minGap, static_cast<int>(maxFrames));
  Stepper stepper(level);
  StateStore store;
  std::vector<std::vector<uint32_t>> buckets(static_cast<size_t>(maxFrames) + 2);

  SolveResult result;
  auto finish = [&](SolveResult& r) -> SolveResult& {
    r.statesStored = static_cast<long>(store.size());
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return r;
  };

  MoveState start;
  start.x = level.header.startX;
  start.y = level.header.startY;
  start.jumpUsed = options.jumpUsed ? 1 : 0;
  start.sinceKey = static_cast<uint8_t>(lastGap);
  int startBound = bound.framesToGoal(start);
  if (startBound > maxFrames) return finish(result);
  buckets[startBound].push_back(store.add(start, 0, StateStore::NoParent, SolveKey::None).index);

  for (long f = startBound; f <= maxFrames; ++f) {
    std::vector<uint32_t>& bucket = buckets[f];
    while (!bucket.empty()) {
      const uint32_t at = bucket.back();
      bucket.pop_back();
      const StateStore::Node node = store.node(at);
      if (!store.isCurrent(at)) continue;  // reached again later with fewer frames
      const MoveState from = store.state(at);
      const int frames = node.frames + 1;
      for (SolveKey key : Keys) {
        if (key != SolveKey::None && from.sinceKey < lastGap) continue;
        MoveState to;
        ++result.framesSimulated;
        StepEnd end = stepper.step(from, key, to);
        if (end == StepEnd::Lost) continue;
        if (end == StepEnd::Goal) {
          result.solved = true;
          result.keys = keysTo(store, at, key);
          return finish(result);
        }
        to.sinceKey = key == SolveKey::None
                          ? static_cast<uint8_t>(std::min<int>(from.sinceKey + 1, lastGap))
                          : 0;
        if (outdone(store, to, frames, lastGap)) continue;
        long estimate = frames + static_cast<long>(bound.framesToGoal(to));
        if (estimate > maxFrames) continue;
        StateStore::Added added = store.add(to, frames, at, key);
        // A bound that drops by more than the frame just spent still goes into this bucket.
        if (added.isNew) buckets[std::max(estimate, f)].push_back(added.index);
      }
    }
  }
  return finish(result);
}

}  // namespace tibo::tibolevel
