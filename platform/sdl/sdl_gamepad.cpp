#include "platform/sdl/sdl_gamepad.h"

namespace tibo::platform {

namespace {

PadButton padButtonOf(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    // Buttons not listed still reach controls_, as Other.
    default:
      return PadButton::Other;
  }
}

PadAxis padAxisOf(int axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadAxis::RightY;
    default:
      return PadAxis::Other;
  }
}

}  // namespace

Gamepads::~Gamepads() {
  // This needs SDL still running, so a Gamepads must be destroyed before SDL_Quit().
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

std::vector<PadChange> Gamepads::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // SDL sends a controller's button and axis events only once it is open. One that cannot be
      // opened is passed over.
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        // The same controller may be announced twice. SDL counts its openings, so the extra one is
        // closed at once and the single close on removal is enough.
        if (open_.count(id)) {
          SDL_GameControllerClose(controller);
        } else {
          open_[id] = controller;
        }
      }
      return {};
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      if (auto found = open_.find(event.cdevice.which); found != open_.end()) {
        SDL_GameControllerClose(found->second);
        open_.erase(found);
      }
      // Called even for an id that was not in open_; its changes go back to the backend just as a
      // button's do.
      return controls_.unplugged(event.cdevice.which);
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return controls_.button(event.cbutton.which, padButtonOf(event.cbutton.button),
                              event.type == SDL_CONTROLLERBUTTONDOWN);
    case SDL_CONTROLLERAXISMOTION:
      return controls_.axis(event.caxis.which, padAxisOf(event.caxis.axis),
                            padAxisValue(event.caxis.value));
    default:
      return {};
  }
}

}  // namespace tibo::platform
