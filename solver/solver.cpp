#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

#include "kit/keyboard.h"
#include "level/failure.h"
#include "solver/fall_line.h"
#include "solver/frame_bound.h"
#include "solver/route.h"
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
constexpr size_t PieceNodes = 128;
constexpr long ProgressEveryBatches = 8;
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
  bool goal;     // this step reaches the goal; state is not kept
  int estimate;  // the frames its shortest input can need at least
};

struct Piece {
  std::vector<Child> children;
  long framesSimulated = 0;
};

// A* over movement states with the frame bound: states wait in buckets by the frames their
// shortest input can need at least, and the first goal met is the nearest one.
class Search {
 public:
  Search(const Level& level, const SolveOptions& options, const SolveProgress& progress,
         const std::atomic<bool>* cancel)
      : level_(level),
        options_(options),
        progress_(progress),
        cancel_(cancel),
        lastGap_(options.minGap - 1),
        bound_(level, options.minGap, static_cast<int>(options.maxFrames)),
        fallLine_(level),
        pool_(options.threads),
        buckets_(static_cast<size_t>(options.maxFrames) + 2) {
    for (int worker = 0; worker < pool_.size(); ++worker) {
      steppers_.push_back(std::make_unique<Stepper>(level));
    }
  }

  SolveResult run() {
    MoveState start;
    start.x = level_.header.startX;
    start.y = level_.header.startY;
    start.jumpUsed = options_.jumpUsed ? 1 : 0;
    start.sinceKey = static_cast<uint8_t>(lastGap_);
    const int startBound = bound_.framesToGoal(start);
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
        if (static_cast<long>(store_.size()) > options_.maxStates) {
          return finish(SolveOutcome::StateBudget);
        }
        if (routesTried_ >= MaxJitterRoutes) return finish(SolveOutcome::NoSolution);
        if (progress_ && ++batches % ProgressEveryBatches == 0) {
          progress_(static_cast<long>(store_.size()));
        }
      }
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
      piece.framesSimulated = 0;
      const size_t begin = index * PieceNodes;
      const size_t end = std::min(batch.size(), begin + PieceNodes);
      for (size_t i = begin; i < end; ++i) expandNode(batch[i], *steppers_[worker], piece);
    });
  }

  void expandNode(uint32_t at, Stepper& stepper, Piece& piece) const {
    if (!store_.isCurrent(at)) return;  // reached again later with fewer frames
    const MoveState from = store_.state(at);
    const int frames = store_.node(at).frames + 1;
    for (SolveKey key : Keys) {
      if (key != SolveKey::None && from.sinceKey < lastGap_) continue;
      if (keyDoesNothing(from, key)) continue;
      MoveState to;
      ++piece.framesSimulated;
      const StepEnd end = stepper.step(from, key, to);
      if (end == StepEnd::Lost) continue;
      if (end == StepEnd::Goal) {
        piece.children.push_back({to, at, key, true, frames});
        continue;
      }
      to.sinceKey = key == SolveKey::None
                        ? static_cast<uint8_t>(std::min<int>(from.sinceKey + 1, lastGap_))
                        : 0;
      if (fallLine_.onlyFalls(to)) continue;
      if (store_.dominated(to, frames, lastGap_)) continue;
      const long estimate = frames + static_cast<long>(bound_.framesToGoal(to));
      if (estimate > options_.maxFrames) continue;
      piece.children.push_back({to, at, key, false, static_cast<int>(estimate)});
    }
  }

  // Keeps the batch's new states, in the order of the batch. True once a route is found.
  bool merge(long f) {
    for (size_t p = 0; p < pieceCount_; ++p) {
      const Piece& piece = pieces_[p];
      framesSimulated_ += piece.framesSimulated;
      for (const Child& child : piece.children) {
        const int frames = store_.node(child.parent).frames + 1;
        if (child.goal) {
          if (accept(child)) return true;
          continue;
        }
        const StateStore::Added added = store_.add(child.state, frames, child.parent, child.key);
        // A bound that drops by more than the frame just spent still goes into this bucket.
        if (added.isNew) buckets_[std::max<long>(child.estimate, f)].push_back(added.index);
      }
    }
    return false;
  }

  bool accept(const Child& goal) {
    std::vector<SolveKey> keys{goal.key};
    for (uint32_t at = goal.parent; store_.node(at).parent != StateStore::NoParent;
         at = store_.node(at).parent) {
      keys.push_back(store_.node(at).key);
    }
    std::reverse(keys.begin(), keys.end());
    if (options_.jitter > 0) {
      ++routesTried_;
      if (!survivesJitter(level_, keys, options_.jitter, options_.jumpUsed)) return false;
    }
    keys_ = std::move(keys);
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
      result.positions = positionsAlong(level_, result.keys, options_.jumpUsed);
    }
    return result;
  }

  const Level& level_;
  const SolveOptions& options_;
  const SolveProgress& progress_;
  const std::atomic<bool>* cancel_;
  const int lastGap_;
  FrameBound bound_;
  FallLine fallLine_;
  WorkerPool pool_;
  std::vector<std::unique_ptr<Stepper>> steppers_;
  StateStore store_;
  std::vector<std::vector<uint32_t>> buckets_;
  std::vector<Piece> pieces_;
  size_t pieceCount_ = 0;
  long framesSimulated_ = 0;
  long routesTried_ = 0;
  std::vector<SolveKey> keys_;
};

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

SolveResult solveLevel(const Level& level, const SolveOptions& options,
                       const SolveProgress& progress, const std::atomic<bool>* cancel) {
  if (options.minGap < 1 || options.minGap > MaxMinGap) {
    throw Failure(error_number::IllegalFunctionCall,
                  "--min-gap must lie between 1 and " + std::to_string(MaxMinGap));
  }
  if (options.maxFrames < 1 || options.maxFrames > MaxFrames) {
    throw Failure(error_number::IllegalFunctionCall,
                  "--max-frames must lie between 1 and " + std::to_string(MaxFrames));
  }
  if (options.jitter < 0 || options.jitter > MaxSlack) {
    throw Failure(error_number::IllegalFunctionCall,
                  "--jitter must lie between 0 and " + std::to_string(MaxSlack));
  }
  if (!StateStore::fitsSpeedY(level.header.gravity)) {
    throw Failure(error_number::IllegalFunctionCall, "the gravity is too strong to search");
  }
  const auto started = std::chrono::steady_clock::now();
  SolveResult result = Search(level, options, progress, cancel).run();
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

}  // namespace tibo::solver
