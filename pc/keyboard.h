#pragma once

#include <array>
#include <string>

namespace tibo::pc {

// The PC's type-ahead buffer: 15 keys; a key that finds it full is dropped.
// A key is one character, or a NUL followed by the scan code character (arrows "H", "P", "K", "M").
class Keyboard {
 public:
  static constexpr int Capacity = 15;

  // Answers false when the buffer was full and the key was dropped.
  bool push(const std::string& key);
  // Never waits: "" when the buffer is empty.
  std::string pop();
  bool empty() const { return count_ == 0; }
  int size() const { return count_; }
  void clear() { head_ = count_ = 0; }

 private:
  std::array<std::string, Capacity> keys_{};
  int head_ = 0;
  int count_ = 0;
};

// Key strings of the extended keys.
inline const std::string KeyUp = std::string("\0H", 2);
inline const std::string KeyDown = std::string("\0P", 2);
inline const std::string KeyLeft = std::string("\0K", 2);
inline const std::string KeyRight = std::string("\0M", 2);
inline const std::string KeyEsc = "\x1b";
inline const std::string KeyEnter = "\r";
inline const std::string KeyBackspace = "\b";
inline const std::string KeyTab = "\t";
// Ctrl with a letter types the letter's control code, as on the PC.
inline const std::string KeyCtrlC = "\x03";
inline const std::string KeyCtrlD = "\x04";
inline const std::string KeyCtrlS = "\x13";
inline const std::string KeyCtrlV = "\x16";
inline const std::string KeyCtrlY = "\x19";
inline const std::string KeyCtrlZ = "\x1a";
// The PC gives Ctrl+Shift+Z the same 26 as Ctrl+Z. The backends give it NUL + 2Ch instead, the
// code of Alt+Z, which neither program ever read, so that it can mean something of its own.
inline const std::string KeyCtrlShiftZ = std::string("\0\x2c", 2);

}  // namespace tibo::pc
