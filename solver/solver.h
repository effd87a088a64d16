#pragma once

// The level solver: the shortest input that takes Tibo from a level's start point into its goal
// without losing a life, searched over the game's own play step with drawing off. `tibolevel
// solve` and `grade` and the editor's beatable check all call solveLevel.
//
// The input is one key (or none) per frame of play, with at most one key every minGap frames. The
// frames found are the fewest such input can take. The search is bounded: by maxFrames, by a
// budget of stored states (StateBudget once it is used up), and by a cancel flag checked between
// batches of a few hundred states, so a caller can stop it within milliseconds.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "level/level.h"

namespace tibo::solver {

// The one key (or none) of a frame of play that the solver chooses from.
enum class SolveKey : uint8_t { None, Left, Right, Up, Down };

enum class SolveOutcome {
  Found,        // a shortest input that meets the options
  NoSolution,   // none within maxFrames (nor, with jitter, among the routes tried)
  StateBudget,  // maxStates states were stored before an answer was known
  Cancelled,    // the cancel flag was set
};

// The stored states cost about 60 to 100 bytes each at the peak (states, hash table, queues and
// the transient copies as they double), so the default keeps a search under about 1 GB of address
// space, threads included.
inline constexpr long DefaultMaxStates = 8'000'000;

struct SolveOptions {
  // A key only when the previous minGap - 1 frames had none; 1 allows a key every frame. Three
  // is about what a person can type, and what the campaign is made for.
  int minGap = 3;
  long maxFrames = 3000;
  long maxStates = DefaultMaxStates;
  // A route counts only if it still reaches the goal with any one of its keys moved up to this many
  // frames early or late (0: the exact route is enough); below minGap. The search carries, with
  // each state, where every moved key would have taken Tibo (deviants.h) and drops a state once
  // one of those is lost; a route found is replayed with each key moved (route.h) before it is
  // answered. Where two ways reach the same state only the first one's jitter is carried on, so
  // the route found is the shortest of those the search keeps, and a route may be missed.
  int jitter = 0;
  // Rests: a state in which Tibo stands on a platform or a wall top, not moving, so that a frame
  // with no key leaves it as it is (rest.h). A person may wait there as long as they like and start
  // again when ready, so with rests the route is searched as segments from rest to rest: at a rest
  // the moved keys behind it must have come to the same rest, and the keys after it are free of the
  // key gap and of the jitter of the keys before. The frames spent waiting are not counted, and
  // the route tells where it waits (SolveResult::restFrames); a route found is replayed with its
  // waits (waitedKeys) and each key moved before it is answered.
  bool rests = false;
  // Search threads; 0 uses every core.
  int threads = 0;
  // jumpUsed as the level begins: 0 from a command-line start, whatever the last level left when
  // levels follow one another.
  int16_t jumpUsed = 0;
};

struct TiboPosition {
  int16_t x = 0;
  int16_t y = 0;
};

struct SolveResult {
  SolveOutcome outcome = SolveOutcome::NoSolution;
  std::vector<SolveKey> keys;  // one per frame of play, the goal frame last
  // Tibo's reference point on the start point and then at the end of every frame of keys: one more
  // entry than keys (the goal frame's entry is where he stood when the goal box caught him).
  std::vector<TiboPosition> positions;
  // With rests: the frames (indexes into keys) before which the route waits at a rest, in order.
  std::vector<long> restFrames;
  long statesStored = 0;     // distinct movement states kept
  long framesSimulated = 0;  // play steps run by the search (the jitter replays not counted)
  long routesTried = 0;      // routes replayed against the jitter
  double seconds = 0;

  bool solved() const { return outcome == SolveOutcome::Found; }
  long frames() const { return static_cast<long>(keys.size()); }
};

// The frames a person waits at each rest a route uses: 2 x jitter + 5, long enough for keys moved
// late to come to a rest too and for the next key to come early without leaving before them, and
// no less than the key gap, so that the keys around a rest keep to it too.
int restWait(const SolveOptions& options);

// The route's keys with `wait` frames of no key at each of its rests.
std::vector<SolveKey> waitedKeys(const SolveResult& result, int wait);
// The input a person types for a route found with these options: the keys and the waits.
std::vector<SolveKey> typedKeys(const SolveResult& result, const SolveOptions& options);

// Told the states stored so far, now and then (every few thousand states), on the calling thread.
using SolveProgress = std::function<void(long statesSoFar)>;

// Throws Failure for options it cannot search with (a gap outside 1..MaxMinGap, more frames than
// MaxFrames, a gravity too strong to store). `cancel` may be null.
SolveResult solveLevel(const Level& level, const SolveOptions& options,
                       const SolveProgress& progress = {},
                       const std::atomic<bool>* cancel = nullptr);

inline constexpr int MaxMinGap = 128;
inline constexpr long MaxFrames = UINT16_MAX;

// The key string the keyboard buffer holds for it ("" for none).
const std::string& solveKeyString(SolveKey key);

}  // namespace tibo::solver
