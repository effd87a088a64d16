#include "solver/frame_bound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/game_state.h"
#include "game/movement.h"
#include "game/physics.h"

namespace tibo::solver {

namespace {

constexpr int SpeedTableCap = 511;
using namespace game::physics;
constexpr int KeyImpulse = SteeringImpulse;

struct Surface {
  int left, right, top;
};

// Objects that catch Tibo, in the order the frame tests them.
std::vector<Surface> surfaces(const Level& level) {
  std::vector<Surface> out;
  for (int i = 0; i < inUse(level.header.platformCount); ++i) {
    const Platform& p = level.platforms[i];
    out.push_back({p.x1, p.x2, p.y1});
  }
  for (int i = 0; i < inUse(level.header.wallCount); ++i) {
    const Wall& w = level.walls[i];
    out.push_back({w.x1, w.x2, w.y1});
  }
  return out;
}

// Two tops 1 to 14 pixels apart let Tibo step up from one onto the other without a jump (a later
// frame's landing lifts him off the lower). Without such pairs every climb takes jumps.
bool hasStepUps(const Level& level) {
  const std::vector<Surface> objects = surfaces(level);
  for (const Surface& a : objects) {
    for (const Surface& b : objects) {
      int apart = std::abs(a.top - b.top);
      if (apart >= 1 && apart <= LandingLift) return true;
    }
  }
  return false;
}

// A landing moves Tibo to 10 above a top; a later object in the same frame can catch him again
// when its band holds that spot. The most one frame's landings can lift (sign +1) or drop (-1) him
// is the best chain of such landings.
int chainedLandingMove(const std::vector<Surface>& objects, int sign) {
  const int first = sign > 0 ? LandingLift : LandingDrop;
  std::vector<int> best(objects.size(), first);
  int most = first;
  for (size_t j = 0; j < objects.size(); ++j) {
    for (size_t i = 0; i < j; ++i) {
      const Surface& a = objects[i];
      const Surface& b = objects[j];
      const int spot = a.top - StandHeight;
      bool bandHoldsSpot = b.top - BandAbove < spot && spot < b.top + BandBelow;
      bool bandsOverlap =
          std::max(a.left, b.left) - BandReach < std::min(a.right, b.right) + BandReach - 1;
      if (bandHoldsSpot && bandsOverlap) {
        best[j] = std::max(best[j], best[i] + sign * (a.top - b.top));
      }
    }
    most = std::max(most, best[j]);
  }
  return most;
}

// Sum of max(start - u, 5) for u = first .. last: a speed that falls by one a frame down to the
// edge push's 5 (friction stops there only in this bound, which is what keeps it a bound).
long sumDecaying(long start, long first, long last) {
  if (last < first) return 0;
  long total = 0;
  long aboveFloorLast = std::min(last, start - EdgePush);
  if (aboveFloorLast >= first) {
    long count = aboveFloorLast - first + 1;
    total += count * (2 * start - first - aboveFloorLast) / 2;
  }
  long floorFirst = std::max(first, aboveFloorLast + 1);
  if (last >= floorFirst) total += (last - floorFirst + 1) * EdgePush;
  return total;
}

// The most distance n frames cover with `presses` keys on the earliest frames a key is allowed
// (the first on frame `first`, then every `gap` frames), from speed `speed`. With a gap of at most
// 10 a key adds more than friction takes until the next one, so the speed only falls to the floor
// before the first key and after the last.
long pressedDistance(long n, long presses, long speed, long first, long gap) {
  long before = std::min(n, first - 1);
  long total = sumDecaying(speed, 0, before - 1);
  if (n < first) return total;
  long base = std::max(speed - (first - 1), long{EdgePush});
  long frames = n - first + 1;
  long pressing = std::min(frames, presses * gap);
  long q = pressing / gap;
  long r = pressing % gap;
  total += pressing * base - pressing * (pressing - 1) / 2 +
           KeyImpulse * (gap * q * (q + 1) / 2 + r * (q + 1));
  total += sumDecaying(base + KeyImpulse * presses, pressing, frames - 1);
  return total;
}

int jumpImpulse(const Level& level) {
  return static_cast<int>(std::nearbyint(JumpImpulse * level.header.gravity));
}

// The vertical tables hold frames x states entries; a bound past them only weakens.
int tableFrames(int frames, int minGap) {
  return std::min(frames, (8 << 20) / (60 * minGap));
}

}  // namespace

FrameBound::FrameBound(const Level& level, int minGap, int frames)
    : minGap_(minGap),
      header_(level.header),
      vertical_(jumpImpulse(level), minGap, chainedLandingMove(surfaces(level), +1),
                chainedLandingMove(surfaces(level), -1), tableFrames(frames, minGap)) {
  const LevelHeader& h = level.header;
  longestDistance_ = 70000;  // more than any two 16-bit positions apart
  jumpGain_ = LandingLift;
  for (int speed = jumpImpulse(level); speed < 0; speed += 3) jumpGain_ -= speed;
  jumpsAreCounted_ = minGap <= KeyImpulse && jumpImpulse(level) < 0 && !hasStepUps(level);

  goal_ = {h.goalX, h.goalX + GoalWidth, h.goalY + GoalTop, h.goalY + GoalBottom, 0, 0};
  const int warpCount = inUse(h.warpCount);
  for (int i = 0; i < warpCount; ++i) {
    const Warp& w = level.warps[i];
    warps_.push_back({w.x - WarpHalfWidth, w.x + WarpHalfWidth, w.y - WarpHalfHeight,
                      w.y + WarpHalfHeight, Unreachable, 0});
  }
  // Frames still needed after warp i: the vertical way from its destination to the goal, or on
  // through further warps; a shortest-path pass over the warps (each relaxation is exact).
  // The same for the way along x, in pixels.
  // A destination inside a box counts in the frame of the warp; otherwise the way on starts where
  // the next frame's edge clamp puts him.
  auto apart = [this](int x, const Target& t) {
    auto outside = [&t](int at) {
      return at <= t.left ? t.left + 1 - at : at >= t.right ? at - (t.right - 1) : 0;
    };
    return outside(x) == 0 ? 0 : outside(clampedX(x));
  };
  for (int i = 0; i < warpCount; ++i) {
    warps_[i].after = verticalFramesFrom(level.warps[i].destY, goal_.top, goal_.bottom);
    warps_[i].onward = apart(level.warps[i].destX, goal_);
  }
  for (int round = 0; round < warpCount; ++round) {
    bool changed = false;
    for (int i = 0; i < warpCount; ++i) {
      for (int j = 0; j < warpCount; ++j) {
        int via = verticalFramesFrom(level.warps[i].destY, warps_[j].top, warps_[j].bottom);
        if (via < Unreachable && warps_[j].after < Unreachable &&
            via + warps_[j].after < warps_[i].after) {
          warps_[i].after = via + warps_[j].after;
          changed = true;
        }
        int along = apart(level.warps[i].destX, warps_[j]) + warps_[j].onward;
        if (along < warps_[i].onward) {
          warps_[i].onward = along;
          changed = true;
        }
      }
    }
    if (!changed) break;
  }
  reachTable_.resize(static_cast<size_t>(SpeedTableCap + 1) * minGap_);
  reachFilled_ = std::make_unique<std::atomic<bool>[]>(reachTable_.size());
}

int FrameBound::verticalFrames(const MoveState& s, int top, int bottom) const {
  if (s.y <= top) return vertical_.framesToDrop(top + 1 - s.y, s.speedY, s.jumpUsed, s.sinceKey);
  if (s.y >= bottom) {
    return vertical_.framesToRise(s.y - (bottom - 1), s.speedY, s.jumpUsed, s.sinceKey);
  }
  return 0;
}

// Frames after a warp: he may arrive with any speed, so the best of them all.
int FrameBound::verticalFramesFrom(int y, int top, int bottom) const {
  if (y > top && y < bottom) return 0;
  int fewest = Unreachable;
  MoveState s;
  s.y = static_cast<int16_t>(y);
  for (int speedY = -128; speedY <= 127; ++speedY) {
    for (int jumpUsed = 0; jumpUsed <= 1; ++jumpUsed) {
      s.speedY = static_cast<int16_t>(speedY);
      s.jumpUsed = static_cast<uint8_t>(jumpUsed);
      s.sinceKey = static_cast<uint8_t>(minGap_ - 1);
      fewest = std::min(fewest, verticalFrames(s, top, bottom));
    }
  }
  return fewest;
}

// One frame of the fastest run along x: a key whenever one is allowed. Answers the pixels it
// covers.
int FrameBound::fastestFrame(int& speed, int& sinceKey) const {
  if (sinceKey >= minGap_ - 1) {
    speed += KeyImpulse;
    sinceKey = 0;
  } else {
    ++sinceKey;
  }
  const int covered = speed;
  speed = std::max(speed - 1, EdgePush);
  return covered;
}

const std::vector<int>& FrameBound::reach(int speed, int sinceKey) const {
  const size_t index = static_cast<size_t>(speed) * minGap_ + sinceKey;
  std::vector<int>& table = reachTable_[index];
  if (reachFilled_[index].load(std::memory_order_acquire)) return table;
  const std::lock_guard<std::mutex> filling(reachFilling_);
  if (reachFilled_[index].load(std::memory_order_relaxed)) return table;
  std::vector<int> filled;
  for (int covered = 0; covered < longestDistance_;) {
    covered += fastestFrame(speed, sinceKey);
    filled.push_back(covered);
  }
  table = std::move(filled);
  reachFilled_[index].store(true, std::memory_order_release);
  return table;
}

int FrameBound::framesToCover(int distance, int speed, int sinceKey) const {
  if (distance <= 0) return 1;
  speed = std::max(std::abs(speed), EdgePush);
  sinceKey = std::min(sinceKey, minGap_ - 1);
  if (speed <= SpeedTableCap) {
    const std::vector<int>& table = reach(speed, sinceKey);
    auto at = std::lower_bound(table.begin(), table.end(), distance);
    return at == table.end() ? Unreachable : static_cast<int>(at - table.begin()) + 1;
  }
  int frames = 0;
  for (long covered = 0; covered < distance; ++frames) covered += fastestFrame(speed, sinceKey);
  return frames;
}

int FrameBound::jumpsNeeded(const MoveState& state, int rise) const {
  if (!jumpsAreCounted_ || rise <= 0) return 0;
  // What the jump under way can still give: the rest of its rise and one landing.
  int still = LandingLift;
  for (int speed = state.speedY; speed < 0; speed += 3) still -= speed;
  if (rise <= still) return 0;
  return (rise - still + jumpGain_ - 1) / jumpGain_;
}

// The frames in which Tibo can both make `jumps` jumps and cover `distance`, each key serving one
// of them: the keys of the jumps are left out of the run, as late as they can be.
int FrameBound::framesSharingKeys(int frames, int distance, const MoveState& state,
                                  int jumps) const {
  const long gap = minGap_;
  const long first = 1 + std::max(0, minGap_ - 1 - state.sinceKey);
  const long speed = std::max(std::abs(static_cast<int>(state.speedX)), EdgePush);
  for (long n = frames; n < frames + 4096; ++n) {
    long keys = n < first ? 0 : (n - first) / gap + 1;
    long presses = keys - jumps;
    if (presses >= 0 && pressedDistance(n, presses, speed, first, gap) >= distance) {
      return static_cast<int>(n);
    }
  }
  return frames + 4096;
}

long FrameBound::distanceIn(int frames, int speed, int sinceKey) const {
  speed = std::max(std::abs(speed), EdgePush);
  sinceKey = std::min(sinceKey, minGap_ - 1);
  if (speed <= SpeedTableCap) {
    const std::vector<int>& table = reach(speed, sinceKey);
    if (frames <= static_cast<int>(table.size())) return table[frames - 1];
  }
  long covered = 0;
  for (int n = 0; n < frames; ++n) covered += fastestFrame(speed, sinceKey);
  return covered;
}

int FrameBound::clampedX(int x) const {
  game::GameState moved;
  moved.tiboX = static_cast<int16_t>(x);
  game::clampToLevelEdges(moved, header_);
  return moved.tiboX;
}

int FrameBound::framesToTarget(const MoveState& state, const Target& target) const {
  // The edge clamp acts before any test of the next frame: a position beyond an edge is left at
  // once, and only the way on from the edge is run.
  const int x = clampedX(state.x);
  int distance = 0;
  if (x <= target.left) distance = target.left + 1 - x;
  if (x >= target.right) distance = x - (target.right - 1);
  int across = framesToCover(distance, state.speedX, state.sinceKey);
  int vertical = verticalFrames(state, target.top, target.bottom);
  int frames = std::max({across, vertical, 1});
  if (distance > 0 && frames < Unreachable) {
    int jumps = jumpsNeeded(state, state.y - (target.bottom - 1));
    if (jumps > 0) frames = framesSharingKeys(frames, distance, state, jumps);
  }
  return frames;
}

int FrameBound::framesToGoal(const MoveState& state) const {
  int best = framesToTarget(state, goal_);
  for (const Target& warp : warps_) {
    if (warp.after >= best) continue;
    int via = framesToTarget(state, warp);
    if (via >= Unreachable) continue;
    int total = via + warp.after;
    // The run goes on at the speed it had: the way on from the destination adds to the way there.
    if (warp.onward > 0 && total < best) {
      long along = distanceIn(via, state.speedX, state.sinceKey) + warp.onward;
      if (along < longestDistance_) {
        total =
            std::max(total, framesToCover(static_cast<int>(along), state.speedX, state.sinceKey));
      }
    }
    best = std::min(best, total);
  }
  return best;
}

}  // namespace tibo::solver
