#pragma once

#include <map>
#include <string>
#include <utility>

#include "files/output_file.h"
#include "pc/backend.h"
#include "platform/demo/demo.h"

namespace tibo::platform {

// A backend that hands everything to the one it wraps; the demo backends change a part of it.
class WrappingBackend : public pc::Backend {
 public:
  explicit WrappingBackend(pc::Backend& inner) : inner_(inner) {}

  void show(const pc::Picture& picture) override { inner_.show(picture); }
  void poll(pc::Machine& machine) override { inner_.poll(machine); }
  pc::PointerReading pointer() override { return inner_.pointer(); }
  pc::WheelTurn wheel() override { return inner_.wheel(); }
  bool hasMouse() const override { return inner_.hasMouse(); }
  double now() override { return inner_.now(); }
  double secondsSinceMidnight() override { return inner_.secondsSinceMidnight(); }
  void sleepFor(double seconds) override { inner_.sleepFor(seconds); }
  double delayQuantum() const override { return inner_.delayQuantum(); }

 protected:
  pc::Backend& inner_;
};

// Counts the polls a machine makes: which one of its frame's polls the latest was.
class PollCounter {
 public:
  DemoMoment count(const pc::Machine& machine);
  DemoMoment latest() const { return latest_; }

 private:
  DemoMoment latest_{-1, 0};
};

// Wraps the real backend and writes every poll's input to a demo file as it happens: the keys that
// the wrapped backend pushed into the keyboard buffer at a poll, under the moment of that poll, and
// every change of the pointer reading and every wheel turn the program sees, under the moment of
// the poll before it.
// A run ended by the wrapped backend (window closed, frame limit) ends with an "end" line. Each
// line reaches the file as it is made, so a killed run leaves the input up to then. A write that
// fails ends the run with RunOutputLost, and leaves no file.
class DemoRecorder : public WrappingBackend {
 public:
  // Creates the file, or empties the one there (replacing a file is the caller's choice); throws
  // Failure when it cannot, and RunOutputLost when its first line cannot be written.
  DemoRecorder(pc::Backend& inner, const std::string& path);

  void show(const pc::Picture& picture) override;
  void poll(pc::Machine& machine) override;
  pc::PointerReading pointer() override;
  pc::WheelTurn wheel() override;

  // After the run: the file closed and checked. Throws RunOutputLost.
  void finish();

 private:
  void write(const Demo& input);
  void writeEnd();

  files::OutputFile out_;
  PollCounter polls_;
  long framesShown_ = 0;
  bool pointerKnown_ = false;
  pc::PointerReading lastPointer_;
};

// Wraps a backend and delivers a demo's input by moment instead of the wrapped backend's keys and
// pointer; pictures, time and the end of the program (window closed) still go through the wrapped
// backend. Input for a moment is delivered at the first poll at or after it, so input for a poll
// that a frame does not make arrives with the next frame's first.
class DemoPlayer : public WrappingBackend {
 public:
  DemoPlayer(pc::Backend& inner, Demo demo);
  DemoPlayer(const DemoPlayer&) = delete;
  DemoPlayer& operator=(const DemoPlayer&) = delete;

  void show(const pc::Picture& picture) override;
  void poll(pc::Machine& machine) override;
  pc::PointerReading pointer() override { return pointer_; }
  // The demo's turns delivered so far and not yet read; the wrapped backend's are not the input.
  pc::WheelTurn wheel() override { return std::exchange(wheel_, pc::WheelTurn{}); }

 private:
  Demo demo_;
  std::map<DemoMoment, DemoFrame>::const_iterator next_;  // the first input not yet delivered
  PollCounter polls_;
  long framesShown_ = 0;
  pc::PointerReading pointer_;
  pc::WheelTurn wheel_;
};

}  // namespace tibo::platform
