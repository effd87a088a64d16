#include "platform/pad_pointer.h"

#include <algorithm>
#include <cmath>

#include "pc/machine.h"

namespace tibo::platform {

namespace {

// The game screen's pixels are this much taller than wide on a 4:3 monitor.
constexpr double PixelHeight = (pc::GameWidth * 3.0 / 4.0) / pc::GameHeight;

}  // namespace

PadPointer::Velocity PadPointer::velocityOf(double tiltX, double tiltY) {
  const double tilt = std::hypot(tiltX, tiltY);
  // The negated test also gives a NaN tilt no velocity.
  if (!(tilt > DeadZone)) return {};
  const double beyond = std::min((tilt - DeadZone) / (1 - DeadZone), 1.0);
  // Half way from the dead zone to full tilt this is 24 + 616 * 0.25 = 178 pixels a second.
  const double speed = SlowestSpeed + (FastestSpeed - SlowestSpeed) * beyond * beyond;
  return {speed * tiltX / tilt, speed * tiltY / tilt / PixelHeight};
}

void PadPointer::advance(double now, int mouseX, int mouseY) {
  const double step = clockStarted_ ? std::clamp(now - lastAdvance_, 0.0, LongestStep) : 0;
  clockStarted_ = true;
  lastAdvance_ = now;
  const Velocity velocity = velocityOf(tiltX_, tiltY_);
  if (step == 0 || (velocity.x == 0 && velocity.y == 0)) return;
  if (!steering_) {
    x_ = mouseX + 0.5;
    y_ = mouseY + 0.5;
    steering_ = true;
  }
  x_ = std::clamp(x_ + velocity.x * step, 0.0, pc::GameWidth - 1.0);
  y_ = std::clamp(y_ + velocity.y * step, 0.0, pc::GameHeight - 1.0);
}

pc::PointerReading PadPointer::read(const pc::PointerReading& mouse) {
  if (!steering_) return mouse;
  return {static_cast<int>(x_), static_cast<int>(y_), mouse.buttons};
}

}  // namespace tibo::platform
