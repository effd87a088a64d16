#pragma once

#include <cstdint>
#include <string>

#include "platform/display_layout.h"

namespace tibo::platform {

// One input event of the page, as its listeners saw it.
struct PageEvent {
  enum class Kind {
    KeyPressed,
    KeyReleased,
    PointerMoved,
    ButtonPressed,
    ButtonReleased,
    FocusLost,
    Resized,
    WheelTurned,
    PadPressed,
    PadReleased,
    PadMoved,
    PadGone
  };
  Kind kind = Kind::KeyPressed;
  // Keys: the event's `key` (what it types: "a", "A", "ArrowUp", "Escape") and `code` (the
  // physical key: "KeyA", "Numpad8"), and whether it is the browser's own repeat.
  std::string key;
  std::string code;
  bool repeat = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  bool shift = false;
  // Pointer events: position in CSS pixels from the stage's top-left corner; button as the
  // page numbers them (0 left, 1 middle, 2 right). The wheel: x and y are its deltaX and deltaY,
  // down and right positive.
  double x = 0;
  double y = 0;
  int button = 0;
  // Pad events: the pad's number, `button` the button or axis as the Gamepad API numbers them in
  // its standard layout, `x` the axis's value (-1..1).
  int pad = 0;
};

// Where a picture goes on the page: `place` in CSS pixels of the stage, `backing` the size of the
// canvas's own pixels (each picture pixel repeated a whole number of times).
struct PagePlacement {
  Rect place;
  Size backing;
};

// The web page as the canvas backend sees it. The browser's version calls the page's JavaScript;
// tests use a scripted one.
class WebPage {
 public:
  virtual ~WebPage() = default;

  // Draws RGBA pixels (4 bytes a pixel, row by row) into the canvas and puts the canvas there.
  virtual void draw(const uint8_t* rgba, int width, int height, const PagePlacement& placement) = 0;
  virtual bool nextEvent(PageEvent& event) = 0;

  // The stage the picture is fitted into, in CSS pixels.
  virtual Size stageSize() = 0;
  virtual double devicePixelRatio() = 0;
  virtual bool fullscreen() = 0;

  // Milliseconds of the page's monotonic clock, and the local time of day in seconds.
  virtual double nowMs() = 0;
  virtual double secondsSinceMidnight() = 0;
  // Hands control to the browser for at least `ms` milliseconds; 0 only lets it run its events
  // and paint.
  virtual void sleep(int ms) = 0;

  // After each picture: how many have been shown, and the milliseconds the program worked since
  // the previous one (the time not spent waiting).
  virtual void pictureShown(long pictures, double busyMs) = 0;
  // Writes the files of the working directory that are newer than the browser's storage into it.
  virtual void saveStorage() = 0;
  // Brings in what other pages of the browser saved since; waits for it.
  virtual void refreshStorage() = 0;
};

}  // namespace tibo::platform
