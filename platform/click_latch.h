#pragma once

namespace tibo::platform {

// The mouse buttons as a program reads them from a desktop or a page that reports presses and
// releases as events. A click shorter than a frame still counts as held for the reading that
// follows it, once. A click nobody read by the second picture after it (while a line is typed)
// is forgotten, so it cannot press a button of a later screen. Buttons are the driver's bits
// (1 left, 2 right, 4 middle).
class ClickLatch {
 public:
  void press(int bit);
  void release(int bit);
  void hold(int bit, bool down) { down ? press(bit) : release(bit); }
  // The window or page lost the focus: the releases that follow are never reported.
  void releaseAll() { held_ = 0; }
  void pictureShown();
  // The buttons held now or pressed since the last reading.
  int read();

 private:
  int held_ = 0;
  // Presses not yet seen by a reading, and how many pictures were shown since the first.
  int unread_ = 0;
  int picturesSincePress_ = 0;
};

}  // namespace tibo::platform
