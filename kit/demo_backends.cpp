/*
 * Records and replays input by wrapping a backend and watching the machine's keyboard buffer
 * around each poll. The recorder lets the inner backend push its keys, finds the new ones from the
 * buffer's earlier size, and appends them as demo text; the player throws those same keys away and
 * pushes the demo's instead. Keys go by machine.frameCount(), while framesShown_, which grows only
 * after a picture was shown, numbers the recorder's pointer and end lines and tells the player
 * when to stop.
 */
#include "kit/demo_backends.h"

#include <utility>
#include <vector>

#include "kit/machine.h"
#include "level/failure.h"

namespace tibo::kit {

namespace {

// The keys behind the first `kept` ones in the buffer; with `remove` they leave the buffer. The
// buffer has no way to look without taking, so it is emptied and refilled in the same order.
std::vector<std::string> keysBehind(Keyboard& keyboard, int kept, bool remove) {
  std::vector<std::string> all;
  while (!keyboard.empty()) all.push_back(keyboard.pop());
  std::vector<std::string> behind;
  // With a b c d in the buffer and `kept` 2, the result is c d; the buffer ends as a b with
  // `remove`, and as a b c d without it.
  for (size_t i = 0; i < all.size(); ++i) {
    if (static_cast<int>(i) >= kept) behind.push_back(all[i]);
    if (static_cast<int>(i) < kept || !remove) keyboard.push(all[i]);
  }
  return behind;
}

bool samePointer(const PointerReading& a, const PointerReading& b) {
  return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

}  // namespace

DemoRecorder::DemoRecorder(Backend& inner, const std::string& path)
    : WrappingBackend(inner), out_(path, std::ios::binary | std::ios::trunc) {
  if (!out_) throw Failure(error_number::PathFileAccessError, "cannot write the demo " + path);
  out_ << "# tibo demo: frame number, then key, keys, mouse or end\n";
  out_.flush();
}

void DemoRecorder::writeLine(long frame, const std::string& items) {
  out_ << frame << ' ' << items << '\n';
  out_.flush();
}

void DemoRecorder::show(const Picture& picture) {
  try {
    inner_.show(picture);
  } catch (const ProgramEnd&) {
    // The inner show threw before the count went up, so framesShown_ is the number of the picture
    // about to be shown, as `endFrame` means it: after pictures 0 to 4 this writes "5 end".
    writeLine(framesShown_, "end");
    throw;
  }
  ++framesShown_;
}

void DemoRecorder::poll(Machine& machine) {
  Keyboard& keyboard = machine.keyboard();
  int before = keyboard.size();
  try {
    inner_.poll(machine);
  } catch (const ProgramEnd&) {
    writeLine(framesShown_, "end");
    throw;
  }
  std::vector<std::string> pushed = keysBehind(keyboard, before, false);
  if (pushed.empty()) return;
  Demo frame;
  for (const std::string& key : pushed) frame.addKey(machine.frameCount(), key);
  out_ << formatDemo(frame);
  out_.flush();
}

PointerReading DemoRecorder::pointer() {
  PointerReading reading = inner_.pointer();
  // The first reading is written whatever it is, because pointerKnown_ starts false; after that
  // only a change adds a line.
  if (!pointerKnown_ || !samePointer(reading, lastPointer_)) {
    Demo frame;
    frame.setPointer(framesShown_, reading);
    out_ << formatDemo(frame);
    out_.flush();
    pointerKnown_ = true;
    lastPointer_ = reading;
  }
  return reading;
}

DemoPlayer::DemoPlayer(Backend& inner, Demo demo) : WrappingBackend(inner), demo_(std::move(demo)) {
  // The pointer may be read before the first poll delivers frame 0.
  auto first = demo_.frames.find(0);
  if (first != demo_.frames.end() && first->second.movesPointer) pointer_ = first->second.pointer;
}

void DemoPlayer::show(const Picture& picture) {
  // Thrown before the inner show, so picture endFrame itself does not appear; an endFrame of 0
  // ends the run at the first show.
  if (demo_.endFrame >= 0 && framesShown_ >= demo_.endFrame) throw ProgramEnd{0};
  inner_.show(picture);
  ++framesShown_;
}

void DemoPlayer::poll(Machine& machine) {
  Keyboard& keyboard = machine.keyboard();
  int before = keyboard.size();
  // The inner poll still has to run, since it may end the program; only the keys it added are
  // dropped, and those already waiting stay.
  inner_.poll(machine);
  keysBehind(keyboard, before, true);

  long frame = machine.frameCount();
  // Catches up over skipped frames in order: with delivered_ at 3 and frame 6, the input of 4, 5
  // and 6 is delivered now. A second poll in the same frame finds nothing new.
  for (auto it = demo_.frames.upper_bound(delivered_);
       it != demo_.frames.end() && it->first <= frame; ++it) {
    for (const std::string& key : it->second.keys) keyboard.push(key);
    if (it->second.movesPointer) pointer_ = it->second.pointer;
  }
  if (frame > delivered_) delivered_ = frame;
}

}  // namespace tibo::kit
