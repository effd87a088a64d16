#include "platform/sdl/sdl_gamepad.h"

#include "pc/keyboard.h"

namespace tibo::kit {

namespace {

// Sources of pad controls lie above every scan code.
constexpr int PadSourceBase = 0x10000;
constexpr int StickSourceBase = 64;

// The stick counts as pushed past half way and as back once inside a third.
constexpr int StickPushed = 16384;
constexpr int StickBack = 10923;

int sourceOf(SDL_JoystickID pad, int control) {
  return PadSourceBase + (static_cast<int>(pad) & 0xFFF) * 0x100 + control;
}

std::string keyOfButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_A:
      return KeyUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    case SDL_CONTROLLER_BUTTON_B:
      return KeyDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyRight;
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_BACK:
      return KeyEsc;
    default:
      return "";
  }
}

// -1, 0 or +1 with some hysteresis around the thresholds.
int stickDirection(int previous, int value) {
  if (value <= -StickPushed) return -1;
  if (value >= StickPushed) return 1;
  if (previous < 0 && value <= -StickBack) return -1;
  if (previous > 0 && value >= StickBack) return 1;
  return 0;
}

}  // namespace

Gamepads::~Gamepads() {
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

std::vector<PadKey> Gamepads::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (open_.count(id)) {
          SDL_GameControllerClose(controller);
        } else {
          open_[id] = controller;
        }
      }
      return {};
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      std::vector<PadKey> released;
      for (int axis : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY}) {
        for (PadKey& change : moveStick(event.cdevice.which, axis, 0)) released.push_back(change);
      }
      sticks_.erase(event.cdevice.which);
      if (auto found = open_.find(event.cdevice.which); found != open_.end()) {
        SDL_GameControllerClose(found->second);
        open_.erase(found);
      }
      return released;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      std::string key = keyOfButton(event.cbutton.button);
      if (key.empty()) return {};
      return {PadKey{event.type == SDL_CONTROLLERBUTTONDOWN,
                     sourceOf(event.cbutton.which, event.cbutton.button), key}};
    }
    case SDL_CONTROLLERAXISMOTION:
      return moveStick(event.caxis.which, event.caxis.axis, event.caxis.value);
    default:
      return {};
  }
}

std::vector<PadKey> Gamepads::moveStick(SDL_JoystickID pad, int axis, int value) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return {};
  bool across = axis == SDL_CONTROLLER_AXIS_LEFTX;
  int& direction = across ? sticks_[pad].x : sticks_[pad].y;
  int now = stickDirection(direction, value);
  if (now == direction) return {};
  auto keyOf = [across](int towards) {
    if (across) return towards < 0 ? KeyLeft : KeyRight;
    return towards < 0 ? KeyUp : KeyDown;
  };
  auto sourceFor = [&](int towards) {
    return sourceOf(pad, StickSourceBase + axis * 2 + (towards > 0 ? 1 : 0));
  };
  std::vector<PadKey> changes;
  if (direction != 0) changes.push_back({false, sourceFor(direction), keyOf(direction)});
  if (now != 0) changes.push_back({true, sourceFor(now), keyOf(now)});
  direction = now;
  return changes;
}

}  // namespace tibo::kit
