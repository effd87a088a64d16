#pragma once

#include <cstdint>
#include <string>

namespace tibo::kit {

class Machine;

// The four mouse values of a frame as MouseStatus fills them.
struct MouseState {
  int16_t left = 0;   // -1 held, 0 up
  int16_t right = 0;  // -1 held, 0 up
  int16_t x = 0;
  int16_t y = 0;

  bool operator==(const MouseState&) const = default;
};

// Builds the 57-byte mouse routine from its four hexadecimal data lines.
std::string BuildMouseRoutine();

// Hands the four registers to the mouse driver (functions 0, 1 and 3) and back.
void MouseInterrupt(Machine& machine, int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx);
int16_t MouseReset(Machine& machine);
void MouseShow(Machine& machine);
void MouseStatus(Machine& machine, int16_t& left, int16_t& right, int16_t& x, int16_t& y);
inline void MouseStatus(Machine& machine, MouseState& state) {
  MouseStatus(machine, state.left, state.right, state.x, state.y);
}
void DrawPointer(Machine& machine, int x, int y);

}  // namespace tibo::kit
