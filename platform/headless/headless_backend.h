#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pc/backend.h"
#include "platform/pad_controls.h"

namespace tibo::platform {

// A backend without a window: a virtual clock, input scripted by frame number, the shown picture
// kept for inspection. Frame n is the n-th picture shown (presents and line-input refreshes); input
// scripted for frame n is delivered at the first poll after picture n - 1 was shown, so input for
// frame 0 is there from the start.
class HeadlessBackend : public pc::Backend {
 public:
  HeadlessBackend();

  // --- script
  void keyAt(long frame, const std::string& key);       // one key: a character or NUL + scan code
  void typeAt(long frame, std::string_view text);       // each character a key; "\r" is Enter
  void mouseAt(long frame, int x, int y, int buttons);  // holds from that frame on
  void wheelAt(long frame, pc::WheelTurn turn);         // turned before that frame
  // A gamepad from that frame on: its right stick tilted (PadPointer, moving the pointer by the
  // virtual clock) and the buttons held (the shoulders hold mouse buttons, the rest type their
  // key once when pressed).
  struct PadState {
    double rightX = 0;
    double rightY = 0;
    std::vector<PadButton> held;
  };
  void padAt(long frame, PadState pad);
  // Ends the run (throws ProgramEnd{status}) when picture `frames` is about to be shown.
  void setFrameLimit(long frames, int status = 0);
  // Virtual time each shown picture costs, on top of every wait.
  void setFrameCost(double seconds) { frameCost_ = seconds; }
  void setStartTime(double secondsSinceMidnight) { startOfDay_ = secondsSinceMidnight; }
  void setHasMouse(bool present) { hasMouse_ = present; }
  void setDelayQuantum(double seconds) { quantum_ = seconds; }
  // Called after every shown picture with its frame number.
  std::function<void(long frame, const pc::Picture& picture)> onShow;

  // --- inspection
  long framesShown() const { return framesShown_; }
  int shownWidth() const { return shownWidth_; }
  int shownBackground() const { return shownBackground_; }
  // Colour index of the last shown picture; -1 outside it.
  int shownPixel(int x, int y) const;
  const std::vector<uint8_t>& shownPixels() const { return shown_; }
  double virtualTime() const { return time_; }
  // Writes the last shown picture as a palette PNG; throws Failure on error.
  void writePng(const std::string& path) const;

  // --- Backend
  void show(const pc::Picture& picture) override;
  void poll(pc::Machine& machine) override;
  pc::PointerReading pointer() override;
  bool hasMouse() const override { return hasMouse_; }
  pc::WheelTurn wheel() override { return std::exchange(wheel_, pc::WheelTurn{}); }
  double now() override { return time_; }
  double secondsSinceMidnight() override;
  void sleepFor(double seconds) override;
  double delayQuantum() const override { return quantum_; }

 private:
  struct Scripted {
    std::vector<std::string> keys;
    bool moveMouse = false;
    pc::PointerReading pointer;
    bool movePad = false;
    PadState pad;
    pc::WheelTurn wheel;
  };
  void deliverPad(const PadState& pad, pc::Machine& machine);
  std::map<long, Scripted> script_;
  static constexpr long MaxPollsWithoutPicture = 100000;
  long pollsSinceShow_ = 0;
  long delivered_ = -1;  // last frame whose script was delivered
  long framesShown_ = 0;
  long frameLimit_ = -1;
  int limitStatus_ = 0;
  double frameCost_ = 0.001;
  double time_ = 0;
  double startOfDay_ = 12 * 3600.0;
  double quantum_ = 13e-6;
  bool hasMouse_ = true;
  pc::PointerReading pointer_;
  PadControls pad_;
  PadState padState_;
  int padButtons_ = 0;
  pc::WheelTurn wheel_;
  std::vector<uint8_t> shown_;
  int shownWidth_ = 0;
  int shownHeight_ = 0;
  int shownBackground_ = 0;
};

}  // namespace tibo::platform
