#include <optional>

#include "pc/machine.h"
#include "routines/draw.h"

namespace tibo::routines {

namespace {

enum class Pose { LeftSlanting, Straight, RightSlanting, NoLegs };

Pose poseOf(int frame, Legs legs) {
  constexpr Pose Game[] = {Pose::LeftSlanting, Pose::Straight, Pose::RightSlanting, Pose::Straight};
  constexpr Pose Editor[] = {Pose::Straight, Pose::LeftSlanting, Pose::RightSlanting, Pose::NoLegs};
  if (frame < 1 || frame > 4) return Pose::NoLegs;
  return legs == Legs::Game ? Game[frame - 1] : Editor[frame - 1];
}

// Both legs start 12 pixels either side of the centre, 4 below it; the feet are shifted by the
// pose's slant.
void drawLegs(pc::Machine& machine, int x, int y, Pose pose, int colour) {
  if (pose == Pose::NoLegs) return;
  const int slant = pose == Pose::LeftSlanting ? -6 : pose == Pose::RightSlanting ? 6 : 0;
  const int footY = pose == Pose::Straight ? y + 10 : y + 9;
  machine.line(x - 12, y + 4, x - 12 + slant, footY, colour);
  machine.line(x + 12, y + 4, x + 12 + slant, footY, colour);
}

// Outline, fill bounded by the outline's colour, outline again in the light shade. Without an
// aspect the circle takes the screen's default.
void drawShadedEllipse(pc::Machine& machine, int x, int y, int radius, int colour,
                       std::optional<double> aspect) {
  const auto outline = [&](int c) {
    if (aspect) {
      machine.circle(x, y, radius, c, *aspect);
    } else {
      machine.circle(x, y, radius, c);
    }
  };
  outline(colour);
  machine.fill(x, y, colour);
  outline(colour + 8);
}

}  // namespace

void DrawTibo(pc::Machine& machine, int x, int y, int facing, int frame, int colour, Legs legs) {
  drawShadedEllipse(machine, x, y, 20, colour, 0.25);
  drawShadedEllipse(machine, x + 20 * facing, y - 5, 10, colour, std::nullopt);
  machine.pixel(x + 23 * facing, y - 6, 0);
  drawLegs(machine, x, y, poseOf(frame, legs), colour);
}

}  // namespace tibo::routines
