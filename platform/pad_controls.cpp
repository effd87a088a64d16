#include "platform/pad_controls.h"

#include <algorithm>
#include <cmath>

#include "pc/keyboard.h"

namespace tibo::platform {

namespace {

// Sources of pad controls lie above every scan code.
constexpr int PadSourceBase = 0x10000;
// Stick directions use control numbers 64 to 67, above the PadButton values, so a stick and a
// d-pad button typing the same key stay separate sources.
constexpr int StickSourceBase = 64;

constexpr double StickPushed = 0.5;
constexpr double StickBack = 1.0 / 3;

int sourceOf(int pad, int control) {
  // Pad 1 with control 3 gives 0x10103. Only the low 12 bits of the pad number count.
  return PadSourceBase + (pad & 0xFFF) * 0x100 + control;
}

std::string keyOf(PadButton button) {
  switch (button) {
    case PadButton::DpadUp:
    case PadButton::A:
      return pc::KeyUp;
    case PadButton::DpadDown:
    case PadButton::B:
      return pc::KeyDown;
    case PadButton::DpadLeft:
      return pc::KeyLeft;
    case PadButton::DpadRight:
      return pc::KeyRight;
    case PadButton::Start:
    case PadButton::Back:
      return pc::KeyEsc;
    default:
      return "";
  }
}

int mouseButtonOf(PadButton button) {
  switch (button) {
    case PadButton::RightShoulder:
      return 1;
    case PadButton::LeftShoulder:
      return 2;
    default:
      return 0;
  }
}

// -1, 0 or +1 with some hysteresis around the thresholds.
int stickDirection(int previous, double value) {
  if (value <= -StickPushed) return -1;
  if (value >= StickPushed) return 1;
  // Between the thresholds the old direction holds: 0.4 stays +1 after +1 but stays 0 after 0.
  if (previous < 0 && value <= -StickBack) return -1;
  if (previous > 0 && value >= StickBack) return 1;
  return 0;
}

}  // namespace

double padAxisValue(int raw) {
  // The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
  return std::clamp(raw / 32767.0, -1.0, 1.0);
}

std::vector<PadChange> PadControls::button(int pad, PadButton button, bool pressed) {
  std::string key = keyOf(button);
  const int mouseButton = mouseButtonOf(button);
  // Buttons that mean nothing leave here, before pads_[pad] could create an entry for the pad.
  if (key.empty() && mouseButton == 0) return {};
  std::set<PadButton>& held = pads_[pad].held;
  if (pressed == held.contains(button)) return {};
  if (pressed) {
    held.insert(button);
  } else {
    held.erase(button);
  }
  return {PadChange{pressed, sourceOf(pad, static_cast<int>(button)), std::move(key), mouseButton}};
}

std::vector<PadChange> PadControls::axis(int pad, PadAxis axis, double value) {
  switch (axis) {
    case PadAxis::LeftX:
    case PadAxis::LeftY:
      return moveStick(pad, axis == PadAxis::LeftX, value);
    case PadAxis::RightX:
    case PadAxis::RightY: {
      Pad& state = pads_[pad];
      (axis == PadAxis::RightX ? state.pointerX : state.pointerY) = value;
      steerPointer();
      return {};
    }
    default:
      return {};
  }
}

std::vector<PadChange> PadControls::moveStick(int pad, bool across, double value) {
  int& direction = across ? pads_[pad].stickX : pads_[pad].stickY;
  const int now = stickDirection(direction, value);
  if (now == direction) return {};
  auto keyTowards = [across](int towards) {
    if (across) return towards < 0 ? pc::KeyLeft : pc::KeyRight;
    return towards < 0 ? pc::KeyUp : pc::KeyDown;
  };
  auto sourceTowards = [&](int towards) {
    return sourceOf(pad, StickSourceBase + (across ? 0 : 2) + (towards > 0 ? 1 : 0));
  };
  std::vector<PadChange> changes;
  if (direction != 0) {
    changes.push_back({false, sourceTowards(direction), keyTowards(direction), 0});
  }
  if (now != 0) changes.push_back({true, sourceTowards(now), keyTowards(now), 0});
  direction = now;
  return changes;
}

std::vector<PadChange> PadControls::unplugged(int pad) {
  auto found = pads_.find(pad);
  if (found == pads_.end()) return {};
  // A value of 0 is inside both thresholds, so a pushed axis comes back and yields its release.
  std::vector<PadChange> released = moveStick(pad, true, 0);
  for (PadChange& change : moveStick(pad, false, 0)) released.push_back(std::move(change));
  // This is a copy because each button() call below erases from the pad's own set.
  const std::set<PadButton> held = found->second.held;
  for (PadButton button : held) {
    for (PadChange& change : this->button(pad, button, false)) released.push_back(change);
  }
  pads_.erase(pad);
  // Another pad's tilt takes over now, or no tilt at all when this was the last pad.
  steerPointer();
  return released;
}

void PadControls::steerPointer() {
  // The stick tilted furthest steers: a resting pad's drift, reported again and again, must not
  // stop the pointer another pad is moving.
  const Pad* steering = nullptr;
  double furthest = 0;
  for (const auto& [number, state] : pads_) {
    const double tilt = std::hypot(state.pointerX, state.pointerY);
    // The first pad is taken even at rest, so steering stays null only without pads. Equal tilts
    // keep the lower pad number.
    if (steering == nullptr || tilt > furthest) {
      steering = &state;
      furthest = tilt;
    }
  }
  if (steering == nullptr) {
    pointer_.tilt(0, 0);
  } else {
    pointer_.tilt(steering->pointerX, steering->pointerY);
  }
}

}  // namespace tibo::platform
