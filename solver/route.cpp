#include "solver/route.h"

#include <algorithm>
#include <limits>

#include "solver/rest.h"
#include "solver/stepper.h"

namespace tibo::solver {

namespace {

std::vector<size_t> keyFrames(const std::vector<SolveKey>& keys) {
  std::vector<size_t> frames;
  for (size_t f = 0; f < keys.size(); ++f) {
    if (keys[f] != SolveKey::None) frames.push_back(f);
  }
  return frames;
}

// A route and its replays with one key moved. A replay is the route's own up to the first frame
// whose key differs, so it starts there; and once it stands where the route stood, in the same
// motion, with the same keys ahead, it ends as the route does: on a route with rests, at the next
// rest.
class MovedKeyReplay {
 public:
  MovedKeyReplay(Stepper& stepper, const MoveState& start, const std::vector<SolveKey>& keys,
                 const MoveState* rest)
      : stepper_(stepper), keys_(keys), rest_(rest), states_{start} {
    reaches_ = play(start, 0, keys, 2 * static_cast<long>(keys.size()) + 1, Never, true);
  }

  // Plays the route with key `moved` shifted, then no key: true when the goal, or (given a rest)
  // standing still anywhere once the keys are all played, is reached within `frames` frames.
  bool reachesWithKeyMoved(size_t moved, int shift, long frames) {
    const std::vector<SolveKey> keys = shiftedKey(keys_, moved, shift);
    const long keyCount = static_cast<long>(keys.size());
    const long common = std::min(keyCount, static_cast<long>(keys_.size()));
    long first = 0;
    while (first < common && keys[first] == keys_[first]) ++first;
    // From `same` on the keys are the route's (never, when the moved key ran past its end).
    long same = keyCount == static_cast<long>(keys_.size()) ? common : Never;
    while (same > first && same <= common && keys[same - 1] == keys_[same - 1]) --same;
    // (From the frame before the route's last at the latest, so that its end is met as it was.)
    const long from = std::min(first, std::max(0L, static_cast<long>(states_.size()) - 2));
    return play(states_[from], from, keys, frames, same, false);
  }

  bool routeReaches() const { return reaches_; }

 private:
  static constexpr long Never = std::numeric_limits<long>::max();

  // Plays `keys` from frame `from`, standing at `at`, then no key, up to `frames` frames. Once the
  // keys are the route's (from frame `same` on) and it stands as the route stood, it ends as the
  // route does. `record` keeps where it stands, as the route's own states.
  bool play(MoveState at, long from, const std::vector<SolveKey>& keys, long frames, long same,
            bool record) {
    const long keyCount = static_cast<long>(keys.size());
    for (long f = from; f < frames; ++f) {
      const SolveKey key = f < keyCount ? keys[f] : SolveKey::None;
      MoveState next;
      const StepEnd end = stepper_.step(at, key, next);
      if (end == StepEnd::Goal) return true;
      if (end == StepEnd::Lost) return false;
      at = next;
      if (record) states_.push_back(at);
      if (rest_ != nullptr && f + 1 >= keyCount && atRest(stepper_, at)) return true;
      if (reaches_ && f + 1 >= same && f + 1 < static_cast<long>(states_.size()) &&
          sameMotion(at, states_[f + 1])) {
        return true;
      }
    }
    return false;
  }

  Stepper& stepper_;
  const std::vector<SolveKey>& keys_;
  const MoveState* rest_;
  std::vector<MoveState> states_;  // where the route stands before each of its frames
  bool reaches_ = false;
};

// The largest shift up to MaxSlack by which key `moved` may come early and late, every smaller
// shift included.
int keySlack(MovedKeyReplay& replay, size_t keyCount, size_t moved, int most) {
  for (int shift = 1; shift <= most; ++shift) {
    const long limit = 2 * static_cast<long>(keyCount) + shift;
    for (int sign : {-1, +1}) {
      if (!replay.reachesWithKeyMoved(moved, sign * shift, limit)) return shift - 1;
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
    // Before the push, presses.size() is the ordinal of the key at hand.
    if (presses.size() == moved) typed = std::max(0L, typed + shift);
    presses.push_back({typed, presses.size(), keys[f]});
  }
  // Stable, so keys typed on the same frame keep their route order.
  std::stable_sort(presses.begin(), presses.end(),
                   [](const Press& a, const Press& b) { return a.typed < b.typed; });
  std::vector<SolveKey> read(keys.size(), SolveKey::None);
  long free = 0;  // the first frame whose key is still unread
  for (const Press& press : presses) {
    // One delay can push later keys along: with keys on frames 4 and 5 of a 6-frame route, moving
    // the first by +1 has them read on 5 and 6, and the list grows to 7.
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
  MovedKeyReplay replay(stepper, start, keys, rest);
  if (!replay.routeReaches()) return false;
  const size_t count = keyFrames(keys).size();
  for (size_t moved = 0; moved < count; ++moved) {
    if (keySlack(replay, keys.size(), moved, jitter) < jitter) return false;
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
  MovedKeyReplay replay(stepper, startState(level, jumpUsed), keys, nullptr);
  figures.slack = MaxSlack;
  for (size_t moved = 0; moved < frames.size() && figures.slack > 0; ++moved) {
    figures.slack = keySlack(replay, keys.size(), moved, figures.slack);
  }
  return figures;
}

}  // namespace tibo::solver
