#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/pad_pointer.h"

namespace tibo::test_support {

// Plays a headless run with a gamepad alone, as a player would: after each shown picture it
// looks where the program's pointer is and tilts the right stick towards the next target (less
// as it comes near, so it does not overshoot), and once there lets go of the stick and holds the
// step's buttons for a few frames.
//
//   PadRoute route(backend);
//   route.to(320, 50).hold({platform::PadButton::RightShoulder});  // the left mouse button on Play
class PadRoute {
 public:
  explicit PadRoute(platform::HeadlessBackend& backend) : backend_(backend) {
    backend_.onShow = [this](long frame, const pc::Picture&) { next(frame); };
  }
  PadRoute(const PadRoute&) = delete;
  PadRoute& operator=(const PadRoute&) = delete;

  PadRoute& to(int x, int y) {
    steps_.push_back({x, y, {}, 0});
    return *this;
  }
  PadRoute& hold(std::vector<platform::PadButton> buttons, int frames = 3) {
    steps_.push_back({-1, -1, std::move(buttons), frames});
    return *this;
  }
  bool done() const { return step_ >= steps_.size(); }
  // Frames the route took so far.
  long frames() const { return frames_; }

 private:
  struct Step {
    int x, y;  // a target, or -1 for a hold
    std::vector<platform::PadButton> held;
    int frames;
  };

  // The tilt that moves `distance` pixels in about a fifth of a second.
  static double tiltFor(double distance) {
    const double speed = distance * 5;
    const double slowest = platform::PadPointer::SlowestSpeed;
    const double beyond = std::sqrt(
        std::clamp((speed - slowest) / (platform::PadPointer::FastestSpeed - slowest), 0.0, 1.0));
    return platform::PadPointer::DeadZone + 0.001 +
           beyond * (1 - platform::PadPointer::DeadZone - 0.001);
  }

  void next(long frame) {
    ++frames_;
    platform::HeadlessBackend::PadState pad;
    while (!done()) {
      Step& step = steps_[step_];
      if (step.x < 0) {
        if (step.frames-- > 0) {
          pad.held = step.held;
          break;
        }
        ++step_;
        continue;
      }
      const pc::PointerReading at = backend_.pointer();
      // Measured as on the monitor, where a game-screen pixel is 2.4 times as tall as wide.
      const double dx = step.x - at.x;
      const double dy = (step.y - at.y) * 2.4;
      const double distance = std::hypot(dx, dy);
      if (at.x == step.x && at.y == step.y) {
        ++step_;
        continue;
      }
      const double tilt = tiltFor(distance);
      pad.rightX = tilt * dx / distance;
      pad.rightY = tilt * dy / distance;
      break;
    }
    backend_.padAt(frame + 1, pad);
  }

  platform::HeadlessBackend& backend_;
  std::vector<Step> steps_;
  std::size_t step_ = 0;
  long frames_ = 0;
};

}  // namespace tibo::test_support
