#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "platform/pad_controls.h"

namespace tibo::platform {

// The game controllers as SDL reports them, with the meaning PadControls gives their controls.
// Pads plugged in while running are opened as they arrive.
class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Answers the key and button changes an event makes (none for events that are not a pad's).
  std::vector<PadChange> handle(const SDL_Event& event);
  int openCount() const { return static_cast<int>(open_.size()); }
  PadPointer& pointer() { return controls_.pointer(); }

 private:
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  PadControls controls_;
};

}  // namespace tibo::platform
