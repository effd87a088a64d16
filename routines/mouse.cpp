#include "routines/mouse.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "pc/machine.h"

namespace tibo::routines {

namespace {

constexpr int RoutineLength = 57;

// The mouse routine as the programs carry it: 57 hexadecimal items in four data lines.
constexpr std::array<std::string_view, 4> MouseRoutineData = {
    "55,89,E5,8B,5E,0C,8B,07,50,8B,5E,0A,8B,07,50,8B",
    "5E,08,8B,0F,8B,5E,06,8B,17,5B,58,1E,07,CD,33,53",
    "8B,5E,0C,89,07,58,8B,5E,0A,89,07,8B,5E,08,89,0F",
    "8B,5E,06,89,17,5D,CA,08,00",
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return c - 'a' + 10;
}

}  // namespace

std::string BuildMouseRoutine() {
  std::string routine(RoutineLength, ' ');
  size_t position = 0;
  for (std::string_view line : MouseRoutineData) {
    while (!line.empty() && position < routine.size()) {
      const size_t comma = std::min(line.find(','), line.size());
      const std::string_view item = line.substr(0, comma);
      int value = 0;
      for (char c : item) value = value * 16 + hexDigit(c);
      routine[position++] = static_cast<char>(value);
      line.remove_prefix(std::min(comma + 1, line.size()));
    }
  }
  return routine;
}

void MouseInterrupt(pc::Machine& machine, int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) {
  if (machine.mouseRoutine().size() != RoutineLength) return;
  machine.mouseDriver(ax, bx, cx, dx);
}

int16_t MouseReset(pc::Machine& machine) {
  int16_t ax = 0, bx = 0, cx = 0, dx = 0;
  MouseInterrupt(machine, ax, bx, cx, dx);
  return ax;
}

void MouseShow(pc::Machine& machine) {
  int16_t ax = 1, bx = 0, cx = 0, dx = 0;
  MouseInterrupt(machine, ax, bx, cx, dx);
}

void MouseStatus(pc::Machine& machine, int16_t& left, int16_t& right, int16_t& x, int16_t& y) {
  int16_t ax = 3, bx = 0, cx = 0, dx = 0;
  MouseInterrupt(machine, ax, bx, cx, dx);
  left = (bx & 1) ? -1 : 0;
  right = (bx & 2) ? -1 : 0;
  x = cx;
  y = dx;
}

void DrawPointer(pc::Machine& machine, int x, int y) {
  constexpr int White = 15;
  machine.line(x - 1, y, x + 6, y, White);
  machine.lineTo(x + 4, y + 2, White);
  machine.lineTo(x + 8, y + 4, White);
  machine.lineTo(x + 5, y + 5, White);
  machine.lineTo(x + 2, y + 3, White);
  machine.lineTo(x - 1, y + 4, White);
  machine.line(x - 2, y + 4, x - 2, y, White);
}

}  // namespace tibo::routines
