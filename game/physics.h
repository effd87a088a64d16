#pragma once

// The numbers of Tibo's movement and of the boxes the frame tests him against, for the play step
// and for whatever reasons about it (the solver's bounds). Every box test is strict.

#include "game/int16_math.h"

namespace tibo::game::physics {

// --- movement, per frame
inline constexpr int SteeringImpulse = 10;  // what a left or right key adds to the speed
inline constexpr double JumpImpulse = -18;  // the jump's vertical speed, times the gravity
inline constexpr int FallSpeedCap = 10;
inline constexpr int EdgeMargin = 15;    // the edge clamp keeps Tibo this far inside the sides...
inline constexpr int EdgePush = 5;       // ...and sends him back in at this speed
inline constexpr int HeadBumpSpeed = 5;  // the speed down after a wall's underside

inline int16_t jumpSpeed(double gravity) {
  return roundTo<int16_t>(JumpImpulse * gravity);
}

// --- the landing band of a platform or a wall top: 19 pixels tall (top - 14 to top + 4),
// reaching 9 pixels beyond each end; a landing stands Tibo 10 above the top.
inline constexpr int BandReach = 10;  // x strictly between left - 10 and right + 10
inline constexpr int BandAbove = 15;  // y strictly between top - 15...
inline constexpr int BandBelow = 5;   // ...and top + 5
inline constexpr int StandHeight = 10;
// One landing lifts Tibo at most 14 pixels or drops him at most 4.
inline constexpr int LandingLift = BandBelow - 1 + StandHeight;
inline constexpr int LandingDrop = BandAbove - 1 - StandHeight;

// --- a warp's box around its entry, and the goal's box below its corner
inline constexpr int WarpHalfWidth = 30;
inline constexpr int WarpHalfHeight = 20;
inline constexpr int GoalWidth = 100;
inline constexpr int GoalTop = 8;      // y strictly between goalY + 8...
inline constexpr int GoalBottom = 30;  // ...and goalY + 30

}  // namespace tibo::game::physics
