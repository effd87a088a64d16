#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/pad_pointer.h"

namespace tibo::platform {

// The controls of a gamepad, named as on the usual pad whatever the library numbers them.
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Other
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, Other };

// A pad control going down or up, as if it were a key of the keyboard or a mouse button.
struct PadChange {
  bool pressed = false;
  int source = 0;       // tells this control of this pad from every other control and every key
  std::string key;      // what it types while pressed ("" for a mouse button)
  int mouseButton = 0;  // the mouse driver's button bit it holds (1 left, 2 right); 0 for a key
};

// What the pads mean to the programs, for every backend: the d-pad and the left stick are the
// arrow keys (the stick counts as pushed past half way and as back once inside a third), A is up,
// B is down, Start and Back are Esc; the right stick moves the mouse pointer (PadPointer), the
// right shoulder button holds the left mouse button and the left shoulder button the right one
// (of several pads, the one whose right stick is tilted furthest steers).
// Pads are told apart by any number the backend gives them; one unplugged lets go of all it held.
class PadControls {
 public:
  std::vector<PadChange> button(int pad, PadButton button, bool pressed);
  // `value` from -1 (left, up) to 1 (right, down).
  std::vector<PadChange> axis(int pad, PadAxis axis, double value);
  std::vector<PadChange> unplugged(int pad);

  PadPointer& pointer() { return pointer_; }

 private:
  struct Pad {
    int stickX = 0;  // the left stick as arrows: -1, 0 or +1
    int stickY = 0;
    double pointerX = 0;  // the right stick's tilt
    double pointerY = 0;
    std::set<PadButton> held;
  };
  std::vector<PadChange> moveStick(int pad, bool across, double value);
  void steerPointer();

  std::map<int, Pad> pads_;
  PadPointer pointer_;
};

// A pad axis as SDL and most libraries report it (-32768..32767) on the -1..1 scale.
double padAxisValue(int raw);

}  // namespace tibo::platform
