#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

#include "files/failure.h"
#include "pc/keyboard.h"
#include "solver/deviants.h"
#include "solver/fall_line.h"
#include "solver/frame_bound.h"
#include "solver/rest.h"
#include "solver/route.h"
#include "solver/segments.h"
#include "solver/state_store.h"
#include "solver/stepper.h"
#include "solver/worker_pool.h"

namespace tibo::solver {

namespace {

constexpr std::array<SolveKey, 5> Keys{SolveKey::None, SolveKey::Left, SolveKey::Right,
                                       SolveKey::Up, SolveKey::Down};

// States are taken from a bucket in batches and expanded in pieces, one piece per worker at a
// time; the batch is the same whatever the number of workers, so the answer is too. A batch takes
// a few milliseconds, which is how soon a cancel is seen.
constexpr size_t BatchNodes = 4096;
constexpr size_t PieceNodes = 64;
constexpr long ProgressEveryBatches = 8;
// Fewer new states than this are kept on the calling thread alone.
constexpr size_t SerialMergeChildren = 512;
// With jitter, routes that reach the goal but fail it are tried up to this many; then the search
// gives up (which can only call a level harder than it is).
constexpr long MaxJitterRoutes = 400;

// A key that can change nothing this frame leads where no key leads, only with less time since a
// key: up with the jump not available, down with no speed to brake.
bool keyDoesNothing(const MoveState& state, SolveKey key) {
  if (key == SolveKey::Up) return !(state.jumpUsed == 0 && state.speedY == 0);
  if (key == SolveKey::Down) return state.speedX == 0;
  return false;
}

struct Child {
  MoveState state;
  uint32_t parent;
  SolveKey key;
  bool goal;  // this step reaches the goal (or the segment's end); state is not kept
  bool rest;  // a rest the route may wait at: no deviants, a key allowed at once
  uint16_t frames;
  int estimate;  // the frames its shortest input can need at least
  uint32_t firstDeviant;
  uint32_t deviantCount;
  uint32_t shard;
};

struct Piece {
  std::vector<Child> children;
  std::vector<uint32_t> added;  // per child: its new node, or NoParent
  std::vector<Deviant> deviants;
  long framesSimulated = 0;
};

struct DeviantRange {
  uint32_t bucket = 0;
  uint32_t count = 0;
  size_t first = 0;
};

// Deviants take less room than states: this many count as one against the state budget.
constexpr size_t DeviantsPerState = 4;

// A* over movement states with the frame bound: states wait in buckets by the frames their
// shortest input can need at least, and the first goal met is the nearest one.
class Search {
 public:
  Search(const Level& level, const SolveOptions& options, const SearchEnds& ends,
         const SolveProgress& progress, const std::atomic<bool>* cancel)
      : level_(level),
        options_(options),
        ends_(ends),
        progress_(progress),
        cancel_(cancel),
        lastGap_(options.minGap - 1),
        settleFrames_(restWait(options) - options.jitter),
        bound_(level, options.minGap, static_cast<int>(options.maxFrames)),
        fallLine_(level),
        pool_(options.threads),
        buckets_(static_cast<size_t>(options.maxFrames) + 2) {
    for (int worker = 0; worker < pool_.size(); ++worker) {
      steppers_.push_back(std::make_unique<Stepper>(level));
    }
    earlier_.resize(static_cast<size_t>(pool_.size()));
    if (options.jitter > 0) deviantArenas_.resize(buckets_.size());
  }

  SolveResult run() {
    MoveState start = ends_.start;
    start.sinceKey = static_cast<uint8_t>(lastGap_);
    const int startBound = framesLeft(start);
    if (startBound > options_.maxFrames) return finish(SolveOutcome::NoSolution);
    buckets_[startBound].push_back(
        store_.add(start, 0, StateStore::NoParent, SolveKey::None).index);

    std::vector<uint32_t> batch;
    long batches = 0;
    for (long f = startBound; f <= options_.maxFrames; ++f) {
      std::vector<uint32_t>& bucket = buckets_[f];
      while (!bucket.empty()) {
        if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
          return finish(SolveOutcome::Cancelled);
        }
        const size_t taken = std::min(bucket.size(), BatchNodes);
        batch.assign(bucket.end() - static_cast<std::ptrdiff_t>(taken), bucket.end());
        bucket.resize(bucket.size() - taken);
        expand(batch);
        if (merge(f)) return finish(SolveOutcome::Found);
        if (static_cast<long>(store_.size() + liveDeviants_ / DeviantsPerState) >
            options_.maxStates) {
          return finish(SolveOutcome::StateBudget);
        }
        if (routesTried_ >= MaxJitterRoutes) return finish(SolveOutcome::NoSolution);
        if (progress_ && ++batches % ProgressEveryBatches == 0) {
          progress_(static_cast<long>(store_.size()));
        }
      }
      std::vector<uint32_t>().swap(bucket);
      freeDeviants(f);
    }
    return finish(SolveOutcome::NoSolution);
  }

 private:
  void expand(const std::vector<uint32_t>& batch) {
    const size_t count = (batch.size() + PieceNodes - 1) / PieceNodes;
    if (pieces_.size() < count) pieces_.resize(count);
    pieceCount_ = count;
    pool_.run(count, [&](size_t index, int worker) {
      Piece& piece = pieces_[index];
      piece.children.clear();
      piece.deviants.clear();
      piece.framesSimulated = 0;
      const size_t begin = index * PieceNodes;
      const size_t end = std::min(batch.size(), begin + PieceNodes);
      for (size_t i = begin; i < end; ++i) store_.prefetchNode(batch[i]);
      for (size_t i = begin; i < end; ++i) {
        expandNode(batch[i], *steppers_[worker], earlier_[worker], piece);
      }
    });
  }

  // The bound of the search's own end: the level's goal, or for a segment the rest it ends at,
  // which only the sideways run to it bounds (and nothing where a warp may be the way).
  int framesLeft(const MoveState& state) const {
    if (!ends_.rest) return bound_.framesToGoal(state);
    const int distance = std::abs(ends_.rest->x - state.x);
    if (distance == 0 || level_.header.warpCount > 0) return 0;
    const int towards = ends_.rest->x > state.x ? state.speedX : -state.speedX;
    return bound_.framesToCover(distance, towards, state.sinceKey);
  }

  void expandNode(uint32_t at, Stepper& stepper, std::vector<MoveState>& earlier,
                  Piece& piece) const {
    if (!store_.isCurrent(at)) return;  // reached again later with fewer frames
    const MoveState from = store_.state(at);
    const int frames = store_.node(at).frames + 1;
    const bool jitter = options_.jitter > 0;
    if (jitter) collectEarlier(at, earlier);
    const DeviantRange own = jitter ? deviantsOf(at) : DeviantRange{};
    DeviantStepper deviants(stepper, fallLine_);
    std::vector<Deviant> unsettled;
    // All steps first, each new state's slot fetched while the next step runs.
    std::array<MoveState, Keys.size()> next;
    std::array<StepEnd, Keys.size()> ends;
    for (size_t k = 0; k < Keys.size(); ++k) {
      const SolveKey key = Keys[k];
      ends[k] = StepEnd::Lost;
      if (key != SolveKey::None && from.sinceKey < lastGap_) continue;
      if (keyDoesNothing(from, key)) continue;
      ++piece.framesSimulated;
      ends[k] = stepper.step(from, key, next[k]);
      next[k].sinceKey = key == SolveKey::None
                             ? static_cast<uint8_t>(std::min<int>(from.sinceKey + 1, lastGap_))
                             : 0;
      if (ends[k] == StepEnd::Going) store_.prefetch(next[k]);
    }
    for (size_t k = 0; k < Keys.size(); ++k) {
      const SolveKey key = Keys[k];
      MoveState to = next[k];
      if (ends[k] == StepEnd::Lost) continue;
      bool goal = ends[k] == StepEnd::Goal;
      bool rest = false;
      if (!goal && options_.rests && mayRest(to)) {
        ++piece.framesSimulated;
        rest = atRest(stepper, to);
      }
      if (!goal) {
        if (fallLine_.onlyFalls(to)) continue;
        // A rest is judged once its deviants are known: it may clear them.
        if (!rest && store_.dominated(to, frames, lastGap_)) continue;
      }
      const bool segmentEnd = rest && ends_.rest && sameMotion(to, *ends_.rest);
      const long estimate =
          goal || segmentEnd ? frames : frames + static_cast<long>(framesLeft(to));
      if (estimate > options_.maxFrames) continue;
      const size_t mark = piece.deviants.size();
      if (jitter &&
          !carryDeviants(deviants, own, key, from, earlier, to, goal, frames, mark, piece)) {
        piece.deviants.resize(mark);
        continue;
      }
      if (rest) {
        // Waiting there, every moved key's Tibo comes to a rest of his own, or the rest is none.
        // Those that stand elsewhere go on from there with the keys after the wait.
        if (jitter) {
          unsettled.assign(piece.deviants.begin() + static_cast<std::ptrdiff_t>(mark),
                           piece.deviants.end());
          piece.deviants.resize(mark);
          rest = deviants.settle(unsettled.data(), unsettled.size(), to, settleFrames_,
                                 piece.deviants);
          if (!rest) {
            piece.deviants.resize(mark);
            piece.deviants.insert(piece.deviants.end(), unsettled.begin(), unsettled.end());
          }
        }
        if (rest) {
          to.sinceKey = static_cast<uint8_t>(lastGap_);
          goal = segmentEnd;
        } else if (store_.dominated(to, frames, lastGap_)) {
          piece.deviants.resize(mark);
          continue;
        }
      }
      piece.children.push_back({to, at, key, goal, rest, static_cast<uint16_t>(frames),
                                static_cast<int>(estimate), static_cast<uint32_t>(mark),
                                static_cast<uint32_t>(piece.deviants.size() - mark),
                                static_cast<uint32_t>(StateStore::shardOf(to))});
    }
  }

  // Where the route to `at` stood 1, 2, ... jitter frames before it. Behind a rest it stood at the
  // rest, waiting.
  void collectEarlier(uint32_t at, std::vector<MoveState>& earlier) const {
    earlier.clear();
    const auto wanted = static_cast<size_t>(options_.jitter);
    if (isRestNode(at)) {
      earlier.assign(wanted, store_.state(at));
      return;
    }
    for (uint32_t up = store_.node(at).parent;
         up != StateStore::NoParent && earlier.size() < wanted; up = store_.node(up).parent) {
      if (isRestNode(up)) {
        earlier.resize(wanted, store_.state(up));
        return;
      }
      earlier.push_back(store_.state(up));
    }
  }

  bool isRestNode(uint32_t index) const { return index < restNodes_.size() && restNodes_[index]; }

  DeviantRange deviantsOf(uint32_t at) const {
    return at < deviantRanges_.size() ? deviantRanges_[at] : DeviantRange{};
  }

  bool carryDeviants(DeviantStepper& deviants, DeviantRange own, SolveKey key,
                     const MoveState& from, const std::vector<MoveState>& earlier,
                     const MoveState& to, bool goal, int frames, size_t mark, Piece& piece) const {
    const Deviant* first = own.count == 0 ? nullptr : deviantArenas_[own.bucket].data() + own.first;
    if (!deviants.stepAll(first, own.count, key, to, goal, piece.deviants)) {
      return false;
    }
    if (key != SolveKey::None &&
        !deviants.addForKey(from, earlier, key, options_.jitter, to, goal, piece.deviants)) {
      return false;
    }
    if (!goal) return true;
    // As the replay of a moved key allows: up to twice the route's frames and the shift.
    return deviants.allFinish(piece.deviants.data() + mark, piece.deviants.size() - mark,
                              frames + options_.jitter);
  }

  // Keeps the batch's new states, in the order of the batch: each shard of the store takes its
  // own states on a thread of its own, then the new ones join their buckets. True once a route is
  // found.
  bool merge(long f) {
    size_t children = 0;
    for (size_t p = 0; p < pieceCount_; ++p) {
      Piece& piece = pieces_[p];
      framesSimulated_ += piece.framesSimulated;
      piece.added.assign(piece.children.size(), StateStore::NoParent);
      children += piece.children.size();
    }
    auto addShard = [&](size_t shard) {
      for (size_t p = 0; p < pieceCount_; ++p) {
        Piece& piece = pieces_[p];
        for (size_t i = 0; i < piece.children.size(); ++i) {
          const Child& child = piece.children[i];
          if (child.goal || child.shard != shard) continue;
          const StateStore::Added added =
              store_.add(child.state, child.frames, child.parent, child.key,
                         static_cast<uint16_t>(std::min<uint32_t>(child.deviantCount, UINT16_MAX)));
          if (added.isNew) piece.added[i] = added.index;
        }
      }
    };
    if (children < SerialMergeChildren) {
      for (size_t shard = 0; shard < StateStore::Shards; ++shard) addShard(shard);
    } else {
      pool_.run(StateStore::Shards, [&](size_t shard, int) { addShard(shard); });
    }
    for (size_t p = 0; p < pieceCount_; ++p) {
      const Piece& piece = pieces_[p];
      for (size_t i = 0; i < piece.children.size(); ++i) {
        const Child& child = piece.children[i];
        if (child.goal) {
          if (accept(child)) return true;
          continue;
        }
        const uint32_t index = piece.added[i];
        if (index == StateStore::NoParent) continue;
        if (child.rest) {
          if (restNodes_.size() <= index) restNodes_.resize(index + 1);
          restNodes_[index] = true;
        }
        // A bound that drops by more than the frame just spent still goes into this bucket.
        const long bucket = std::max<long>(child.estimate, f);
        buckets_[bucket].push_back(index);
        if (child.deviantCount > 0) keepDeviants(index, bucket, piece, child);
      }
    }
    return false;
  }

  // A state's deviants wait with it in its bucket's arena, which is freed once the bucket is done.
  void keepDeviants(uint32_t index, long bucket, const Piece& piece, const Child& child) {
    if (deviantRanges_.size() <= index) deviantRanges_.resize(index + 1);
    std::vector<Deviant>& arena = deviantArenas_[bucket];
    deviantRanges_[index] = {static_cast<uint32_t>(bucket), child.deviantCount, arena.size()};
    const auto first = piece.deviants.begin() + child.firstDeviant;
    arena.insert(arena.end(), first, first + child.deviantCount);
    liveDeviants_ += child.deviantCount;
  }

  void freeDeviants(long bucket) {
    if (deviantArenas_.empty()) return;
    liveDeviants_ -= deviantArenas_[bucket].size();
    std::vector<Deviant>().swap(deviantArenas_[bucket]);
  }

  bool accept(const Child& goal) {
    SolveResult route;
    route.keys.push_back(goal.key);
    for (uint32_t at = goal.parent; store_.node(at).parent != StateStore::NoParent;
         at = store_.node(at).parent) {
      route.keys.push_back(store_.node(at).key);
      if (isRestNode(at)) route.restFrames.push_back(store_.node(at).frames);
    }
    std::reverse(route.keys.begin(), route.keys.end());
    std::reverse(route.restFrames.begin(), route.restFrames.end());
    if (options_.jitter > 0 || !route.restFrames.empty()) {
      ++routesTried_;
      const MoveState* rest = ends_.rest ? &*ends_.rest : nullptr;
      if (!survivesJitterFrom(level_, ends_.start, rest, typedKeys(route, options_),
                              options_.jitter)) {
        return false;
      }
    }
    keys_ = std::move(route.keys);
    restFrames_ = std::move(route.restFrames);
    return true;
  }

  SolveResult finish(SolveOutcome outcome) {
    SolveResult result;
    result.outcome = outcome;
    result.statesStored = static_cast<long>(store_.size());
    result.framesSimulated = framesSimulated_;
    result.routesTried = routesTried_;
    if (outcome == SolveOutcome::Found) {
      result.keys = std::move(keys_);
      result.restFrames = std::move(restFrames_);
      result.positions = positionsFrom(level_, ends_.start, result.keys);
    }
    return result;
  }

  const Level& level_;
  const SolveOptions& options_;
  const SearchEnds& ends_;
  const SolveProgress& progress_;
  const std::atomic<bool>* cancel_;
  const int lastGap_;
  const int settleFrames_;  // a rest's deviants must be there by then
  FrameBound bound_;
  FallLine fallLine_;
  WorkerPool pool_;
  std::vector<std::unique_ptr<Stepper>> steppers_;
  std::vector<std::vector<MoveState>> earlier_;  // one per worker
  StateStore store_;
  std::vector<std::vector<uint32_t>> buckets_;
  std::vector<Piece> pieces_;
  // The deviants of each stored state (jitter only), written between batches.
  std::vector<std::vector<Deviant>> deviantArenas_;  // one per bucket
  std::vector<DeviantRange> deviantRanges_;
  std::vector<bool> restNodes_;  // by node index, written between batches
  size_t liveDeviants_ = 0;
  size_t pieceCount_ = 0;
  long framesSimulated_ = 0;
  long routesTried_ = 0;
  std::vector<SolveKey> keys_;
  std::vector<long> restFrames_;
};

}  // namespace

const std::string& solveKeyString(SolveKey key) {
  static const std::array<std::string, 5> Strings{"", pc::KeyLeft, pc::KeyRight, pc::KeyUp,
                                                  pc::KeyDown};
  return Strings[static_cast<size_t>(key)];
}

int restWait(const SolveOptions& options) {
  return std::max(2 * options.jitter + 5, options.minGap - 1);
}

std::vector<SolveKey> typedKeys(const SolveResult& result, const SolveOptions& options) {
  return waitedKeys(result, restWait(options));
}

std::vector<SolveKey> waitedKeys(const SolveResult& result, int wait) {
  std::vector<SolveKey> keys;
  keys.reserve(result.keys.size() + result.restFrames.size() * static_cast<size_t>(wait));
  size_t nextRest = 0;
  for (size_t f = 0; f < result.keys.size(); ++f) {
    while (nextRest < result.restFrames.size() &&
           result.restFrames[nextRest] == static_cast<long>(f)) {
      keys.insert(keys.end(), static_cast<size_t>(wait), SolveKey::None);
      ++nextRest;
    }
    keys.push_back(result.keys[f]);
  }
  return keys;
}

SolveResult solveLevel(const Level& level, const SolveOptions& options,
                       const SolveProgress& progress, const std::atomic<bool>* cancel) {
  return solveBetween(level, options, SearchEnds{startState(level, options.jumpUsed), {}}, progress,
                      cancel);
}

SolveResult solveBetween(const Level& level, const SolveOptions& options, const SearchEnds& ends,
                         const SolveProgress& progress, const std::atomic<bool>* cancel) {
  if (options.minGap < 1 || options.minGap > MaxMinGap) {
    throw files::Failure(files::error_number::IllegalFunctionCall,
                         "--min-gap must lie between 1 and " + std::to_string(MaxMinGap));
  }
  if (options.maxFrames < 1 || options.maxFrames > MaxFrames) {
    throw files::Failure(files::error_number::IllegalFunctionCall,
                         "--max-frames must lie between 1 and " + std::to_string(MaxFrames));
  }
  if (options.jitter < 0 || options.jitter >= options.minGap) {
    throw files::Failure(files::error_number::IllegalFunctionCall,
                         "--jitter must lie between 0 and the key gap less one");
  }
  if (!StateStore::fitsSpeedY(level.header.gravity)) {
    throw files::Failure(files::error_number::IllegalFunctionCall,
                         "the gravity is too strong to search");
  }
  const auto started = std::chrono::steady_clock::now();
  SolveResult result = Search(level, options, ends, progress, cancel).run();
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

}  // namespace tibo::solver
