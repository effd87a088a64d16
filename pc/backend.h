#pragma once

#include <cstdint>

namespace tibo::pc {

class Machine;

// A finished picture as the emulated display shows it: colour indices 0..15, row by row.
// Colour 0 shows as palette colour `backgroundColor`.
struct Picture {
  int width = 0;   // 640 for the game screen, 320 for the prompt screen
  int height = 0;  // 200
  const uint8_t* pixels = nullptr;
  int backgroundColor = 0;
};

// What the mouse driver reads from the pointing device: position in game-screen pixels
// (0..639, 0..199) and button bits (bit 0 left, bit 1 right, bit 2 middle).
struct PointerReading {
  int x = 0;
  int y = 0;
  int buttons = 0;
};

// Notches of the mouse wheel turned since the last reading: toward the user (down) and to the
// right are positive. The PC's mouse driver knows no wheel; only the editor reads it, and not while
// the game plays or a question is asked, so turns add up between two readings: each way they
// stop at MostNotches (far more than a hand turns between two frames, and what a demo line
// holds), so what is not read stays within bounds and any turn read can be recorded.
struct WheelTurn {
  static constexpr int MostNotches = 1000;

  int down = 0;
  int right = 0;

  WheelTurn& operator+=(const WheelTurn& more) {
    down = boundedSum(down, more.down);
    right = boundedSum(right, more.right);
    return *this;
  }
  bool operator==(const WheelTurn&) const = default;

 private:
  static int boundedSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > MostNotches) return MostNotches;
    if (sum < -MostNotches) return -MostNotches;
    return static_cast<int>(sum);
  }
};

// A turn as a desktop reports it; with Shift held, a turn of the vertical wheel goes sideways.
inline WheelTurn wheelTurnOf(int down, int right, bool shift) {
  if (shift && right == 0) return WheelTurn{0, down};
  return WheelTurn{down, right};
}

// Thrown by a backend when the program must end now (window closed, Ctrl+C, a headless run that
// reached its frame limit). main() turns it into the exit status.
struct ProgramEnd {
  int status = 0;
};

// The one seam between the emulated PC and the world. Everything else of the machine (pages,
// primitives, text screen, keyboard buffer, mouse driver, clock, random numbers) lives in memory.
class Backend {
 public:
  virtual ~Backend() = default;

  // Shows a picture; called by present() and by the prompt screen's line input.
  virtual void show(const Picture& picture) = 0;
  // Delivers pending input into the machine (machine.keyboard().push(...)). May throw ProgramEnd.
  virtual void poll(Machine& machine) = 0;
  virtual PointerReading pointer() = 0;
  virtual bool hasMouse() const { return true; }
  // Answers the wheel's notches since the last call and starts counting again.
  virtual WheelTurn wheel() { return {}; }

  // Monotonic seconds, used for pacing.
  virtual double now() = 0;
  // Seconds since midnight, full precision; the machine's tick clock reads it.
  virtual double secondsSinceMidnight() = 0;
  // Waits; the headless backend only advances its virtual clock.
  virtual void sleepFor(double seconds) = 0;
  // Real time one DelayLoop pass costs.
  virtual double delayQuantum() const { return 13e-6; }
};

}  // namespace tibo::pc
