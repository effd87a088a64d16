#pragma once

#include "pc/backend.h"

namespace tibo::platform {

// The mouse pointer of a gamepad's right stick. The stick's tilt (each axis -1..1) sets a
// velocity: nothing inside the dead zone, then a speed that grows with the square of the tilt
// beyond it, up to a screen width a second at full tilt. The pointer lives in game-screen pixels
// (640x200, each 2.4 times as tall as wide on the monitor), so it moves as fast up as across.
//
// The pointer the programs read is the mouse's until the stick moves it, and the stick's from
// there (starting where the mouse left it) until the mouse moves again. Times are seconds of
// any monotonic clock the caller chooses.
class PadPointer {
 public:
  static constexpr double DeadZone = 0.25;
  static constexpr double SlowestSpeed = 24;   // game pixels a second just past the dead zone
  static constexpr double FastestSpeed = 640;  // at full tilt
  // A longer pause between two advances (a question typed, a hidden tab) moves it no further.
  static constexpr double LongestStep = 0.1;

  void tilt(double x, double y) {
    tiltX_ = x;
    tiltY_ = y;
  }
  // Moves the pointer for the time since the last advance, from where the mouse is (`mouseX`,
  // `mouseY`) when the stick starts to steer; the first advance only starts the clock.
  void advance(double now, int mouseX, int mouseY);
  // The mouse moved: its position counts again.
  void mouseMoved() { steering_ = false; }
  // The reading of the mouse driver: `mouse` as the mouse alone has it, with the stick's position
  // while the stick steers.
  pc::PointerReading read(const pc::PointerReading& mouse);

  // Game-screen pixels a second, along x and along y, for a tilt.
  struct Velocity {
    double x = 0;
    double y = 0;
  };
  static Velocity velocityOf(double tiltX, double tiltY);

 private:
  double tiltX_ = 0;
  double tiltY_ = 0;
  bool clockStarted_ = false;
  double lastAdvance_ = 0;
  bool steering_ = false;
  // Where the stick has the pointer, half a pixel into the pixel it points at.
  double x_ = 0;
  double y_ = 0;
};

}  // namespace tibo::platform
