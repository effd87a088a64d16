#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

namespace tibo::kit {

// A pad control going down or up, as if it were a key of the keyboard.
struct PadKey {
  bool pressed = false;
  int source = 0;   // tells this control of this pad from every other control and every key
  std::string key;  // what it types while pressed
};

// The game controllers: the d-pad and the left stick as the arrow keys, A as up, B as down,
// Start and Back as Esc. Pads plugged in while running are opened as they arrive.
class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Answers the key changes an event makes (none for events that are not a pad's).
  std::vector<PadKey> handle(const SDL_Event& event);
  int openCount() const { return static_cast<int>(open_.size()); }

 private:
  struct Stick {
    int x = 0;  // -1, 0 or +1
    int y = 0;
  };
  std::vector<PadKey> moveStick(SDL_JoystickID pad, int axis, int value);

  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<SDL_JoystickID, Stick> sticks_;
};

}  // namespace tibo::kit
