#pragma once

#include <cstdint>
#include <string>

namespace tibo::pc {
class Machine;
}

namespace tibo::routines {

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
void MouseInterrupt(pc::Machine& machine, int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx);
int16_t MouseReset(pc::Machine& machine);
void MouseShow(pc::Machine& machine);
void MouseStatus(pc::Machine& machine, int16_t& left, int16_t& right, int16_t& x, int16_t& y);
inline void MouseStatus(pc::Machine& machine, MouseState& state) {
  MouseStatus(machine, state.left, state.right, state.x, state.y);
}
void DrawPointer(pc::Machine& machine, int x, int y);

}  // namespace tibo::routines
