#pragma once

#include <fstream>
#include <string>

#include "kit/backend.h"
#include "kit/demo.h"

namespace tibo::kit {

// A backend that hands everything to the one it wraps; the demo backends change a part of it.
class WrappingBackend : public Backend {
 public:
  explicit WrappingBackend(Backend& inner) : inner_(inner) {}

  void show(const Picture& picture) override { inner_.show(picture); }
  void poll(Machine& machine) override { inner_.poll(machine); }
  PointerReading pointer() override { return inner_.pointer(); }
  bool hasMouse() const override { return inner_.hasMouse(); }
  double now() override { return inner_.now(); }
  double secondsSinceMidnight() override { return inner_.secondsSinceMidnight(); }
  void sleepFor(double seconds) override { inner_.sleepFor(seconds); }
  double delayQuantum() const override { return inner_.delayQuantum(); }

 protected:
  Backend& inner_;
};

// Wraps the real backend and writes every frame's input to a demo file as it happens: the keys
// that the wrapped backend pushed into the keyboard buffer at a poll, under the frame number
// machine.frameCount() of that poll, and every change of the pointer reading the program sees.
// A run ended by the wrapped backend (window closed, frame limit) ends with an "end" line.
class DemoRecorder : public WrappingBackend {
 public:
  // Throws Failure when the file cannot be created.
  DemoRecorder(Backend& inner, const std::string& path);

  void show(const Picture& picture) override;
  void poll(Machine& machine) override;
  PointerReading pointer() override;

 private:
  void writeLine(long frame, const std::string& items);

  std::ofstream out_;
  long framesShown_ = 0;
  bool pointerKnown_ = false;
  PointerReading lastPointer_;
};

// Wraps a backend and delivers a demo's input by frame number instead of the wrapped backend's
// keys and pointer; pictures, time and the end of the program (window closed) still go through
// the wrapped backend. Input for frame n is delivered at the first poll that finds
// machine.frameCount() >= n, as the headless backend delivers its script.
class DemoPlayer : public WrappingBackend {
 public:
  DemoPlayer(Backend& inner, Demo demo);

  void show(const Picture& picture) override;
  void poll(Machine& machine) override;
  PointerReading pointer() override { return pointer_; }

 private:
  Demo demo_;
  long delivered_ = -1;  // last frame whose input was delivered
  long framesShown_ = 0;
  PointerReading pointer_;
};

}  // namespace tibo::kit
