#include "platform/demo/demo_backends.h"

#include <utility>
#include <vector>

#include "pc/machine.h"

namespace tibo::platform {

namespace {

// The keys behind the first `kept` ones in the buffer; with `remove` they leave the buffer. The
// buffer has no way to look without taking, so it is emptied and refilled in the same order.
std::vector<std::string> keysBehind(pc::Keyboard& keyboard, int kept, bool remove) {
  std::vector<std::string> all;
  while (!keyboard.empty()) all.push_back(keyboard.pop());
  std::vector<std::string> behind;
  for (size_t i = 0; i < all.size(); ++i) {
    if (static_cast<int>(i) >= kept) behind.push_back(all[i]);
    if (static_cast<int>(i) < kept || !remove) keyboard.push(all[i]);
  }
  return behind;
}

bool samePointer(const pc::PointerReading& a, const pc::PointerReading& b) {
  return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

}  // namespace

DemoMoment PollCounter::count(const pc::Machine& machine) {
  const long frame = machine.frameCount();
  latest_ = frame == latest_.frame ? DemoMoment(frame, latest_.poll + 1) : DemoMoment(frame, 0);
  return latest_;
}

namespace {

constexpr std::string_view Recording = "recording";

}  // namespace

DemoRecorder::DemoRecorder(pc::Backend& inner, const std::string& path)
    : WrappingBackend(inner), out_(path) {
  files::writingRunOutput(Recording, [&] {
    out_.write(DemoFirstLine);
    out_.flush();
  });
}

void DemoRecorder::write(const Demo& input) {
  files::writingRunOutput(Recording, [&] {
    out_.write(formatDemo(input));
    out_.flush();
  });
}

void DemoRecorder::finish() {
  files::writingRunOutput(Recording, [&] { out_.finish(); });
}

void DemoRecorder::writeEnd() {
  Demo end;
  end.endFrame = framesShown_;
  write(end);
}

void DemoRecorder::show(const pc::Picture& picture) {
  try {
    inner_.show(picture);
  } catch (const pc::ProgramEnd&) {
    writeEnd();
    throw;
  }
  ++framesShown_;
}

void DemoRecorder::poll(pc::Machine& machine) {
  const DemoMoment moment = polls_.count(machine);
  pc::Keyboard& keyboard = machine.keyboard();
  int before = keyboard.size();
  try {
    inner_.poll(machine);
  } catch (const pc::ProgramEnd&) {
    writeEnd();
    throw;
  }
  std::vector<std::string> pushed = keysBehind(keyboard, before, false);
  if (pushed.empty()) return;
  Demo input;
  for (const std::string& key : pushed) input.addKey(moment, key);
  write(input);
}

pc::PointerReading DemoRecorder::pointer() {
  pc::PointerReading reading = inner_.pointer();
  if (!pointerKnown_ || !samePointer(reading, lastPointer_)) {
    Demo input;
    input.setPointer(polls_.latest().frame < 0 ? DemoMoment(0, 0) : polls_.latest(), reading);
    write(input);
    pointerKnown_ = true;
    lastPointer_ = reading;
  }
  return reading;
}

pc::WheelTurn DemoRecorder::wheel() {
  const pc::WheelTurn turn = inner_.wheel();
  if (turn != pc::WheelTurn{}) {
    Demo input;
    input.addWheel(polls_.latest().frame < 0 ? DemoMoment(0, 0) : polls_.latest(), turn);
    write(input);
  }
  return turn;
}

DemoPlayer::DemoPlayer(pc::Backend& inner, Demo demo)
    : WrappingBackend(inner), demo_(std::move(demo)), next_(demo_.frames.begin()) {
  // The pointer may be read before the first poll delivers frame 0.
  if (next_ != demo_.frames.end() && next_->first == DemoMoment(0, 0) &&
      next_->second.movesPointer) {
    pointer_ = next_->second.pointer;
  }
}

void DemoPlayer::show(const pc::Picture& picture) {
  if (demo_.endFrame >= 0 && framesShown_ >= demo_.endFrame) throw pc::ProgramEnd{0};
  inner_.show(picture);
  ++framesShown_;
}

void DemoPlayer::poll(pc::Machine& machine) {
  const DemoMoment moment = polls_.count(machine);
  pc::Keyboard& keyboard = machine.keyboard();
  int before = keyboard.size();
  inner_.poll(machine);
  keysBehind(keyboard, before, true);

  for (; next_ != demo_.frames.end() && next_->first <= moment; ++next_) {
    for (const std::string& key : next_->second.keys) keyboard.push(key);
    if (next_->second.movesPointer) pointer_ = next_->second.pointer;
    wheel_ += next_->second.wheel;
  }
}

}  // namespace tibo::platform
