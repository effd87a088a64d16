#include "solver/route.h"

#include <algorithm>

#include "solver/rest.h"
#include "solver/stepper.h"

namespace tibo::solver {

namespace {

// Plays keys and then no key: true when the goal, or (given a rest) standing still anywhere once
// the keys are all played, is reached within `frames` frames.
bool reachesGoal(Stepper& stepper, MoveState at, const std::vector<SolveKey>& keys, long frames,
                 const MoveState* rest = nullptr) {
  const long keyCount = static_cast<long>(keys.size());
  for (long f = 0; f < frames; ++f) {
    const SolveKey key = f < keyCount ? keys[f] : SolveKey::None;
    MoveState next;
    const StepEnd end = stepper.step(at, key, next);
    if (end == StepEnd::Goal) return true;
    if (end == StepEnd::Lost) return false;
    at = next;
    if (rest != nullptr && f + 1 >= keyCount && atRest(stepper, at)) return true;
  }
  return false;
}

std::vector<size_t> keyFrames(const std::vector<SolveKey>& keys) {
  std::vector<size_t> frames;
  for (size_t f = 0; f < keys.size(); ++f) {
    if (keys[f] != SolveKey::None) frames.push_back(f);
  }
  return frames;
}

// The largest shift up to MaxSlack by which key `moved` may come early and late, every smaller
// shift included.
int keySlack(Stepper& stepper, const MoveState& start, const std::vector<SolveKey>& keys,
             size_t moved, int most, const MoveState* rest = nullptr) {
  for (int shift = 1; shift <= most; ++shift) {
    const long limit = 2 * static_cast<long>(keys.size()) + shift;
    for (int sign : {-1, +1}) {
      if (!reachesGoal(stepper, start, shiftedKey(keys, moved, sign * shift), limit, rest)) {
        return shift - 1;
      }
    }
  }
  return most;
}

}  // namespace

std::vector<SolveKey> shiftedKey(const std::vector<SolveKey>& keys, size_t moved, int shift) {
  struct Press {
    long typed;
    size_t order;
    SolveKey key;
  };
  std::vector<Press> presses;
  for (size_t f : keyFrames(keys)) {
    long typed = static_cast<long>(f);
    if (presses.size() == moved) typed = std::max(0L, typed + shift);
    presses.push_back({typed, presses.size(), keys[f]});
  }
  std::stable_sort(presses.begin(), presses.end(),
                   [](const Press& a, const Press& b) { return a.typed < b.typed; });
  std::vector<SolveKey> read(keys.size(), SolveKey::None);
  long free = 0;  // the first frame whose key is still unread
  for (const Press& press : presses) {
    const long frame = std::max(press.typed, free);
    if (frame >= static_cast<long>(read.size())) read.resize(frame + 1, SolveKey::None);
    read[frame] = press.key;
    free = frame + 1;
  }
  return read;
}

std::vector<TiboPosition> positionsAlong(const Level& level, const std::vector<SolveKey>& keys,
                                         int16_t jumpUsed) {
  return positionsFrom(level, startState(level, jumpUsed), keys);
}

std::vector<TiboPosition> positionsFrom(const Level& level, MoveState at,
                                        const std::vector<SolveKey>& keys) {
  Stepper stepper(level);
  std::vector<TiboPosition> positions{{at.x, at.y}};
  for (SolveKey key : keys) {
    MoveState next;
    if (stepper.step(at, key, next) == StepEnd::Lost) break;
    at = next;
    positions.push_back({at.x, at.y});
  }
  return positions;
}

bool survivesJitter(const Level& level, const std::vector<SolveKey>& keys, int jitter,
                    int16_t jumpUsed) {
  return survivesJitterFrom(level, startState(level, jumpUsed), nullptr, keys, jitter);
}

bool survivesJitterFrom(const Level& level, const MoveState& start, const MoveState* rest,
                        const std::vector<SolveKey>& keys, int jitter) {
  Stepper stepper(level);
  if (!reachesGoal(stepper, start, keys, 2 * static_cast<long>(keys.size()) + 1, rest)) {
    return false;
  }
  const size_t count = keyFrames(keys).size();
  for (size_t moved = 0; moved < count; ++moved) {
    if (keySlack(stepper, start, keys, moved, jitter, rest) < jitter) return false;
  }
  return true;
}

RouteFigures routeFigures(const Level& level, const std::vector<SolveKey>& keys, int16_t jumpUsed) {
  RouteFigures figures;
  figures.frames = static_cast<long>(keys.size());
  const std::vector<size_t> frames = keyFrames(keys);
  figures.keyCount = static_cast<long>(frames.size());
  for (size_t i = 1; i < frames.size(); ++i) {
    const int gap = static_cast<int>(frames[i] - frames[i - 1]);
    figures.smallestGap = i == 1 ? gap : std::min(figures.smallestGap, gap);
  }
  Stepper stepper(level);
  const MoveState start = startState(level, jumpUsed);
  figures.slack = MaxSlack;
  for (size_t moved = 0; moved < frames.size() && figures.slack > 0; ++moved) {
    figures.slack = keySlack(stepper, start, keys, moved, figures.slack);
  }
  return figures;
}

}  // namespace tibo::solver
