#include "solver/vertical_reach.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "game/physics.h"

namespace tibo::solver {

namespace {

constexpr int FallSpeedCap = game::physics::FallSpeedCap;
constexpr int HeadBumpSpeed = game::physics::HeadBumpSpeed;
constexpr int32_t Impossible = std::numeric_limits<int32_t>::min() / 4;
// Frames of a table filled at a time, at least.
constexpr int BlockFrames = 64;

}  // namespace

VerticalReach::VerticalReach(int jumpImpulse, int minGap, int landingLift, int landingDrop,
                             int frames)
    : impulse_(jumpImpulse),
      minGap_(minGap),
      frames_(frames),
      lowSpeed_(std::min(jumpImpulse, 0)),
      highSpeed_(std::max(FallSpeedCap, jumpImpulse)),
      states_((highSpeed_ - lowSpeed_ + 1) * 2 * minGap) {
  for (auto [table, sign, landingMove] :
       {std::tuple{&rise_, -1, landingLift}, std::tuple{&drop_, +1, landingDrop}}) {
    table->sign = sign;
    table->landingMove = landingMove;
    table->blocks.resize(static_cast<size_t>((frames + BlockFrames - 1) / BlockFrames));
  }
}

int VerticalReach::index(int speedY, int jumpUsed, int sinceKey) const {
  return ((speedY - lowSpeed_) * 2 + (jumpUsed ? 1 : 0)) * minGap_ + sinceKey;
}

// The motion step's vertical part, as the game makes it.
VerticalReach::Motion VerticalReach::move(int speedY, int jumpUsed, bool jumpKey) const {
  if (jumpKey && jumpUsed == 0 && speedY == 0) {
    speedY = impulse_;
    jumpUsed = 1;
  }
  int moved = 0;
  if (speedY != 0) {
    moved = speedY;
    if (moved < 0) speedY += 1;
    if (speedY > 0) speedY -= 1;
  }
  speedY = std::min(speedY + 2, FallSpeedCap);
  return {speedY, jumpUsed, moved};
}

int32_t VerticalReach::gainAt(const GainTable& table, int n, int state, int states) {
  return table.blocks[static_cast<size_t>(n / BlockFrames)]
                     [static_cast<size_t>(n % BlockFrames) * states + state];
}

// Backward over the frames: best within n + 1 frames from a state is the best first frame, plus,
// if more frames help, the best within n from where that frame ends.
int VerticalReach::fillTo(GainTable& table, int frames) const {
  const std::lock_guard<std::mutex> filling(table.filling);
  int n = table.filled.load(std::memory_order_relaxed);
  frames = std::min(frames, frames_);
  const int lastGap = minGap_ - 1;
  for (; n < frames; ++n) {
    std::unique_ptr<int32_t[]>& block = table.blocks[static_cast<size_t>(n / BlockFrames)];
    if (!block) block = std::make_unique<int32_t[]>(static_cast<size_t>(BlockFrames) * states_);
    int32_t* row = block.get() + static_cast<size_t>(n % BlockFrames) * states_;
    for (int speedY = lowSpeed_; speedY <= highSpeed_; ++speedY) {
      for (int jumpUsed = 0; jumpUsed <= 1; ++jumpUsed) {
        for (int sinceKey = 0; sinceKey <= lastGap; ++sinceKey) {
          int32_t most = Impossible;
          auto consider = [&](int gained, int nextSpeed, int nextJump, int nextSince) {
            int32_t total = gained;
            if (n > 0) {
              const int32_t later =
                  gainAt(table, n - 1, index(nextSpeed, nextJump, nextSince), states_);
              total = gained + std::max(0, later);
            }
            most = std::max(most, total);
          };
          for (int jumpKey = 0; jumpKey <= (sinceKey >= lastGap ? 1 : 0); ++jumpKey) {
            const int nextSince = jumpKey ? 0 : std::min(sinceKey + 1, lastGap);
            const Motion m = move(speedY, jumpUsed, jumpKey == 1);
            const int gained = table.sign * m.moved;
            consider(gained, m.speedY, m.jumpUsed, nextSince);      // nothing caught him
            consider(gained + table.landingMove, 0, 0, nextSince);  // a landing
            if (m.speedY < 0) consider(gained, HeadBumpSpeed, 0, nextSince);
            // A key other than up only restarts the gap; it never moves him further.
          }
          row[index(speedY, jumpUsed, sinceKey)] = most;
        }
      }
    }
  }
  table.filled.store(n, std::memory_order_release);
  return n;
}

// The first n whose gain reaches the distance, the table filled (doubling) until one does or it
// ends.
int VerticalReach::framesFor(GainTable& table, int distance, int speedY, int jumpUsed,
                             int sinceKey) const {
  if (distance <= 0) return 1;
  speedY = std::clamp(speedY, lowSpeed_, highSpeed_);
  sinceKey = std::min(sinceKey, minGap_ - 1);
  const int state = index(speedY, jumpUsed, sinceKey);
  int filled = table.filled.load(std::memory_order_acquire);
  while (filled == 0 || gainAt(table, filled - 1, state, states_) < distance) {
    if (filled == frames_) return frames_ + 1;
    filled = fillTo(table, std::max(2 * filled, BlockFrames));
  }
  int low = 0;
  int high = filled - 1;  // reaches the distance
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (gainAt(table, middle, state, states_) >= distance) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low + 1;
}

int VerticalReach::framesToRise(int rise, int speedY, int jumpUsed, int sinceKey) const {
  return framesFor(rise_, rise, speedY, jumpUsed, sinceKey);
}

int VerticalReach::framesToDrop(int drop, int speedY, int jumpUsed, int sinceKey) const {
  return framesFor(drop_, drop, speedY, jumpUsed, sinceKey);
}

}  // namespace tibo::solver
