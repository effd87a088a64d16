#include "solver/vertical_reach.h"

#include <algorithm>
#include <limits>

#include "game/physics.h"

namespace tibo::solver {

namespace {

constexpr int FallSpeedCap = game::physics::FallSpeedCap;
constexpr int HeadBumpSpeed = game::physics::HeadBumpSpeed;
constexpr int32_t Impossible = std::numeric_limits<int32_t>::min() / 4;

}  // namespace

VerticalReach::VerticalReach(int jumpImpulse, int minGap, int landingLift, int landingDrop,
                             int frames)
    : impulse_(jumpImpulse),
      minGap_(minGap),
      frames_(frames),
      lowSpeed_(std::min(jumpImpulse, 0)),
      highSpeed_(std::max(FallSpeedCap, jumpImpulse)),
      states_((highSpeed_ - lowSpeed_ + 1) * 2 * minGap) {
  rise_ = tabulate(-1, landingLift);
  drop_ = tabulate(+1, landingDrop);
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

// Backward over the frames: best within n + 1 frames from a state is the best first frame, plus,
// if more frames help, the best within n from where that frame ends.
std::vector<int32_t> VerticalReach::tabulate(int sign, int landingMove) const {
  std::vector<int32_t> best(static_cast<size_t>(frames_) * states_, Impossible);
  const int lastGap = minGap_ - 1;
  for (int n = 0; n < frames_; ++n) {
    for (int speedY = lowSpeed_; speedY <= highSpeed_; ++speedY) {
      for (int jumpUsed = 0; jumpUsed <= 1; ++jumpUsed) {
        for (int sinceKey = 0; sinceKey <= lastGap; ++sinceKey) {
          int32_t most = Impossible;
          auto consider = [&](int gained, int nextSpeed, int nextJump, int nextSince) {
            int32_t total = gained;
            if (n > 0) {
              int32_t later =
                  best[static_cast<size_t>(index(nextSpeed, nextJump, nextSince)) * frames_ + n -
                       1];
              total = gained + std::max(0, later);
            }
            most = std::max(most, total);
          };
          for (int jumpKey = 0; jumpKey <= (sinceKey >= lastGap ? 1 : 0); ++jumpKey) {
            const int nextSince = jumpKey ? 0 : std::min(sinceKey + 1, lastGap);
            const Motion m = move(speedY, jumpUsed, jumpKey == 1);
            const int gained = sign * m.moved;
            consider(gained, m.speedY, m.jumpUsed, nextSince);  // nothing caught him
            consider(gained + landingMove, 0, 0, nextSince);    // a landing
            if (m.speedY < 0) consider(gained, HeadBumpSpeed, 0, nextSince);
            // A key other than up only restarts the gap; it never moves him further.
          }
          best[static_cast<size_t>(index(speedY, jumpUsed, sinceKey)) * frames_ + n] = most;
        }
      }
    }
  }
  return best;
}

int VerticalReach::framesFor(const std::vector<int32_t>& best, int distance, int speedY,
                             int jumpUsed, int sinceKey) const {
  if (distance <= 0) return 1;
  speedY = std::clamp(speedY, lowSpeed_, highSpeed_);
  sinceKey = std::min(sinceKey, minGap_ - 1);
  auto row =
      best.begin() + static_cast<std::ptrdiff_t>(index(speedY, jumpUsed, sinceKey)) * frames_;
  return static_cast<int>(std::lower_bound(row, row + frames_, distance) - row) + 1;
}

int VerticalReach::framesToRise(int rise, int speedY, int jumpUsed, int sinceKey) const {
  return framesFor(rise_, rise, speedY, jumpUsed, sinceKey);
}

int VerticalReach::framesToDrop(int drop, int speedY, int jumpUsed, int sinceKey) const {
  return framesFor(drop_, drop, speedY, jumpUsed, sinceKey);
}

}  // namespace tibo::solver
