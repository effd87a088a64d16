#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kit/backend.h"

namespace tibo::kit {

// The input of one frame: the keys that reach the keyboard buffer at that frame's poll, and the
// pointer reading that holds from that frame on (when it changes there).
struct DemoFrame {
  std::vector<std::string> keys;
  bool movesPointer = false;
  PointerReading pointer;
};

// Recorded input by frame number, in the headless backend's numbering: input for frame n arrives
// at the first poll after picture n - 1 was shown, input for frame 0 before anything is shown.
struct Demo {
  std::map<long, DemoFrame> frames;
  long endFrame = -1;  // the run ends when picture endFrame is about to be shown; -1: never

  void addKey(long frame, const std::string& key) { frames[frame].keys.push_back(key); }
  void setPointer(long frame, PointerReading reading);
  bool operator==(const Demo& other) const;
};

// A demo text that does not parse; `line()` is 1-based.
class DemoSyntaxError : public std::runtime_error {
 public:
  DemoSyntaxError(int line, const std::string& message);
  int line() const { return line_; }

 private:
  int line_;
};

// The demo text format, one input line per frame that has input:
//   # a comment (also after the items of a line)
//   120 key right              named keys: left right up down esc enter backspace tab space
//   121 keys "GRAVY" enter     a quoted text is one key per character (\" \\ \xHH escapes)
//   122 key scan:3B            an extended key: NUL followed by the character 3Bh
//   130 mouse 320 94 left      pointer and buttons (left right middle) held from that frame on
//   900 end                    the run ends when picture 900 is about to be shown
// Frame numbers never go down from one line to the next.
Demo parseDemo(std::string_view text);
std::string formatDemo(const Demo& demo);

// A key as the demo text spells it ("right", "\"a\"", "scan:3B").
std::string demoKeyName(const std::string& key);

// Throw DemoSyntaxError (with the file name in its message) or Failure when the file cannot be read
// or written.
Demo readDemoFile(const std::string& path);
void writeDemoFile(const std::string& path, const Demo& demo);

}  // namespace tibo::kit
