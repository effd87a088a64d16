#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "files/failure.h"
#include "pc/machine.h"
#include "platform/png_file.h"

namespace tibo::platform {

namespace {
constexpr double SecondsPerDay = 24 * 3600.0;
}

HeadlessBackend::HeadlessBackend() = default;

void HeadlessBackend::keyAt(long frame, const std::string& key) {
  script_[frame].keys.push_back(key);
}

void HeadlessBackend::typeAt(long frame, std::string_view text) {
  for (char character : text) keyAt(frame, std::string(1, character));
}

void HeadlessBackend::mouseAt(long frame, int x, int y, int buttons) {
  Scripted& entry = script_[frame];
  entry.moveMouse = true;
  entry.pointer = pc::PointerReading{x, y, buttons};
}

void HeadlessBackend::padAt(long frame, PadState pad) {
  Scripted& entry = script_[frame];
  entry.movePad = true;
  entry.pad = std::move(pad);
}

void HeadlessBackend::deliverPad(const PadState& pad, pc::Machine& machine) {
  pad_.axis(0, PadAxis::RightX, pad.rightX);
  pad_.axis(0, PadAxis::RightY, pad.rightY);
  std::vector<PadChange> changes;
  for (PadButton button : padState_.held) {
    if (std::find(pad.held.begin(), pad.held.end(), button) == pad.held.end()) {
      for (PadChange& change : pad_.button(0, button, false)) changes.push_back(change);
    }
  }
  for (PadButton button : pad.held) {
    for (PadChange& change : pad_.button(0, button, true)) changes.push_back(change);
  }
  for (const PadChange& change : changes) {
    if (change.mouseButton) {
      padButtons_ =
          change.pressed ? padButtons_ | change.mouseButton : padButtons_ & ~change.mouseButton;
    } else if (change.pressed) {
      machine.keyboard().push(change.key);
    }
  }
  padState_ = pad;
}

void HeadlessBackend::wheelAt(long frame, pc::WheelTurn turn) {
  script_[frame].wheel += turn;
}

void HeadlessBackend::setFrameLimit(long frames, int status) {
  frameLimit_ = frames;
  limitStatus_ = status;
}

int HeadlessBackend::shownPixel(int x, int y) const {
  // Before the first picture the width and height are 0, so every point gives -1.
  if (x < 0 || y < 0 || x >= shownWidth_ || y >= shownHeight_) return -1;
  return shown_[static_cast<size_t>(y) * shownWidth_ + x];
}

void HeadlessBackend::writePng(const std::string& path) const {
  if (shown_.empty()) {
    throw files::Failure(files::error_number::IllegalFunctionCall, "no picture has been shown yet");
  }
  writeIndexedPng(path, shown_.data(), shownWidth_, shownHeight_, shownBackground_);
}

void HeadlessBackend::show(const pc::Picture& picture) {
  if (frameLimit_ >= 0 && framesShown_ >= frameLimit_) throw pc::ProgramEnd{limitStatus_};
  shown_.assign(picture.pixels,
                picture.pixels + static_cast<size_t>(picture.width) * picture.height);
  shownWidth_ = picture.width;
  shownHeight_ = picture.height;
  pollsSinceShow_ = 0;
  shownBackground_ = picture.backgroundColor;
  time_ += frameCost_;
  const long frame = framesShown_++;
  if (onShow) onShow(frame, picture);
}

void HeadlessBackend::poll(pc::Machine& machine) {
  // A program that keeps reading input without ever showing a picture would spin forever on a
  // script that is keyed to pictures; end such a run instead of hanging.
  if (++pollsSinceShow_ > MaxPollsWithoutPicture) {
    std::fprintf(stderr, "headless run stopped: %ld input readings without a picture shown\n",
                 pollsSinceShow_);
    throw pc::ProgramEnd{3};
  }
  for (auto entry = script_.upper_bound(delivered_);
       entry != script_.end() && entry->first <= framesShown_; ++entry) {
    for (const std::string& key : entry->second.keys) machine.keyboard().push(key);
    if (entry->second.moveMouse) {
      pointer_ = entry->second.pointer;
      pad_.pointer().mouseMoved();
    }
    if (entry->second.movePad) deliverPad(entry->second.pad, machine);
    wheel_ += entry->second.wheel;
  }
  delivered_ = framesShown_;
  pad_.pointer().advance(time_, pointer_.x, pointer_.y);
}

pc::PointerReading HeadlessBackend::pointer() {
  return pad_.pointer().read({pointer_.x, pointer_.y, pointer_.buttons | padButtons_});
}

double HeadlessBackend::secondsSinceMidnight() {
  // Wraps at midnight: a start of 86390 plus 20 seconds gives 10.
  return std::fmod(startOfDay_ + time_, SecondsPerDay);
}

void HeadlessBackend::sleepFor(double seconds) {
  // Zero or negative waits are ignored, so the clock cannot run backwards here.
  if (seconds > 0) time_ += seconds;
}

}  // namespace tibo::platform
