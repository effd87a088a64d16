#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "pc/backend.h"
#include "platform/click_latch.h"
#include "platform/pad_controls.h"
#include "platform/typematic.h"
#include "platform/web/web_layout.h"
#include "platform/web/web_page.h"

namespace tibo::platform {

// The browser: pictures drawn into the page's canvas, crisp and letterboxed, the page's keyboard
// with the PC's key repeat (the page's on-screen keys come as keys too, its touches on the picture
// as the mouse), its mouse, its gamepads (as on the desktop) and the page's clocks. The programs'
// loops run as they are: every picture, every wait and every run of input readings without a
// picture hands control back to the browser for a moment, so the page never freezes.
class WebBackend : public pc::Backend {
 public:
  // A screen that reads its input this often without showing a picture is waiting for a key or a
  // click; from then on each reading first lets the browser run for this long.
  static constexpr int BusyReadingsWithoutPicture = 4;
  static constexpr int IdleReadingMs = 1;
  // Time a wait may overshoot that later waits give back; more is forgotten (a hidden tab's
  // timers are slowed to a second).
  static constexpr double LargestWaitCreditMs = 20;

  WebBackend(WebPage& page, WebDisplay display);

  // --- Backend
  void show(const pc::Picture& picture) override;
  void poll(pc::Machine& machine) override;
  pc::PointerReading pointer() override;
  pc::WheelTurn wheel() override { return std::exchange(wheel_, pc::WheelTurn{}); }
  double now() override;
  double secondsSinceMidnight() override;
  void sleepFor(double seconds) override;

  // Where the last picture went on the page.
  const PagePlacement& placement() const { return placement_; }

 private:
  void handle(const PageEvent& event, pc::Machine& machine);
  void handleKeyDown(const PageEvent& event, pc::Machine& machine);
  void handleButton(const PageEvent& event);
  void handlePad(const PageEvent& event, pc::Machine& machine);
  // Where the page's mouse or touch has the pointer, in game-screen pixels.
  GamePoint mousePoint() const;
  void render();
  void yieldToPage(int ms);

  WebPage& page_;
  WebDisplay display_;

  std::vector<uint8_t> rgba_;
  Size pictureSize_;
  PagePlacement placement_;
  bool promptShown_ = false;  // the last picture was the prompt screen
  long pictures_ = 0;
  int readingsSincePicture_ = 0;

  // Waits shorter than the page's millisecond timers add up until they make one.
  double owedWaitMs_ = 0;
  bool yieldedSincePicture_ = false;
  double lastPictureMs_ = 0;
  double waitedSincePictureMs_ = 0;

  Typematic typematic_;
  PadControls pads_;
  pc::WheelTurn wheel_;

  bool pointerMoved_ = false;
  double pointerX_ = 0;  // CSS pixels of the stage
  double pointerY_ = 0;
  ClickLatch buttons_;
};

}  // namespace tibo::platform
