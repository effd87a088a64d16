#pragma once

#include <string>

namespace tibo::pc {

// Scan codes of the PC keys that type no character: the keyboard buffer gets a NUL followed by
// the scan code. F2..F9 lie between F1 and F10.
enum class ScanCode : char {
  F1 = 0x3B,
  F10 = 0x44,
  Home = 0x47,
  Up = 0x48,
  PageUp = 0x49,
  Left = 0x4B,
  Right = 0x4D,
  End = 0x4F,
  Down = 0x50,
  PageDown = 0x51,
  Insert = 0x52,
  Delete = 0x53,
  ShiftF1 = 0x54,
};

// Function key `number` (1..10).
constexpr ScanCode functionKey(int number) {
  return static_cast<ScanCode>(static_cast<int>(ScanCode::F1) + number - 1);
}

// Function key `number` (1..10) with Shift held: Shift+F1 to Shift+F10 follow Delete.
constexpr ScanCode shiftedFunctionKey(int number) {
  return static_cast<ScanCode>(static_cast<int>(ScanCode::ShiftF1) + number - 1);
}

inline std::string scanCodeKey(ScanCode code) {
  return std::string{'\0', static_cast<char>(code)};
}

}  // namespace tibo::pc
