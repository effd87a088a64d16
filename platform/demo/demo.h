#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/backend.h"

namespace tibo::platform {

// When input arrives: at poll `poll` (0 the first) of those the machine makes while `frame` is
// its frame count, that is after picture frame - 1 was shown (input for frame 0 comes before
// anything is shown). A run makes the same polls in the same order when it sees the same input:
// one after each picture, and one for every reading of the mouse driver.
struct DemoMoment {
  long frame = 0;
  int poll = 0;

  DemoMoment() = default;
  // A frame number alone means the frame's first poll.
  DemoMoment(long atFrame, int atPoll = 0) : frame(atFrame), poll(atPoll) {}
  auto operator<=>(const DemoMoment&) const = default;
};

// "120" for the first poll of frame 120, "120.1" for the second.
std::string demoMomentText(DemoMoment moment);

// The input of one moment: the keys that reach the keyboard buffer at that poll, the pointer
// reading that holds from that poll on (when it changes there), and the wheel's notches turned
// since the poll before.
struct DemoFrame {
  std::vector<std::string> keys;
  bool movesPointer = false;
  pc::PointerReading pointer;
  pc::WheelTurn wheel;
};

// Recorded input by moment.
struct Demo {
  std::map<DemoMoment, DemoFrame> frames;
  long endFrame = -1;  // the run ends when picture endFrame is about to be shown; -1: never

  void addKey(DemoMoment moment, const std::string& key) { frames[moment].keys.push_back(key); }
  void setPointer(DemoMoment moment, pc::PointerReading reading);
  // Turns at one moment add up; a moment left with nothing to give is dropped, so a demo written
  // and read again is the same demo.
  void addWheel(DemoMoment moment, pc::WheelTurn turn);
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

// The demo text format, one input line per moment that has input, each of at most
// LongestDemoLine characters:
//   # a comment (also after the items of a line)
//   120 key right              named keys: left right up down esc enter backspace tab space
//   120.1 key left             the second poll of frame 120 (a mouse reading in that frame)
//   121 keys "GRAVY" enter     a quoted text is one key per character (\" \\ \xHH escapes)
//   122 key scan:3B            an extended key: NUL followed by the character 3Bh
//   130 mouse 320 94 left      pointer and buttons (left right middle) held from then on
//   140 wheel 2 -1             wheel notches: down (up when negative), then right (left)
//   900 end                    the run ends when picture 900 is about to be shown
// Moments never go down from one line to the next. One moment takes at most 15 keys, what the
// keyboard buffer holds.
Demo parseDemo(std::string_view text);
inline constexpr std::size_t LongestDemoLine = 1000;
std::string formatDemo(const Demo& demo);

// A key as the demo text spells it ("right", "\"a\"", "scan:3B").
std::string demoKeyName(const std::string& key);

// The comment line that opens every demo file written here.
inline constexpr std::string_view DemoFirstLine =
    "# tibo demo: frame number (.poll within the frame), then key, keys, mouse or end\n";

// Whether the start of a file (whole lines) is a demo's: it is empty, opens with the comment of
// the files written here, or parses and holds a line of input or its end. A text of comments alone
// (a note, a script) is no demo.
bool looksLikeDemo(std::string_view start);

// A demo file is a plain file of at most 64 MB. Throw DemoSyntaxError (with the file name in its
// message), or Failure when the file cannot be read (its numbers as for any file read, see
// files/plain_file.h) or written (files/output_file.h: a failed write leaves no file).
Demo readDemoFile(const std::string& path);
void writeDemoFile(const std::string& path, const Demo& demo);

}  // namespace tibo::platform
