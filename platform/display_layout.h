#pragma once

#include <optional>

namespace tibo::platform {

struct Size {
  int w = 0;
  int h = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const Rect&) const = default;
};

// The shape both screens are shown in at scale 1: the monitor's 4:3 (each 640x200 pixel 1 wide and
// 2.4 tall) or, without aspect correction, the 640x200 pixels as squares. The 320x200 prompt screen
// fills the same shape with pixels twice as wide, as on the PC.
Size displayShape(bool aspect);

// The largest whole multiple of the display shape that fits the desktop area (at least 1).
int largestScaleThatFits(Size desktop, bool aspect);

// The first size of the window's picture area: the largest whole multiple of the display shape
// that fits the desktop's usable area together with the window's frame (all sides together; none
// until the window manager has told it).
Size firstWindowSize(Size usable, Size frame, bool aspect);

// Where the picture goes in an output of this size: as large as fits, centred, bars around it.
Rect fitPicture(Size output, bool aspect);

// Size of the crisp intermediate picture: each pixel repeated a whole number of times, so that
// it is at least as large as the place it is finally (smoothly) fitted into.
Size prescaledSize(Size picture, Rect place);

// A point of the output (fractional pixels) as a game-screen pixel 0..639 x 0..199, clamped.
struct GamePoint {
  int x = 0;
  int y = 0;
  bool operator==(const GamePoint&) const = default;
};
GamePoint toGameScreen(const Rect& place, double x, double y);
bool insidePicture(const Rect& place, double x, double y);

// Where the desktop's pointer is, in the window's coordinates, when it is over the window.
struct WindowPoint {
  double x = 0;
  double y = 0;
};

// The desktop's own cursor shows everywhere but over the picture, where the program draws its own
// pointer; `pointer` is empty while the desktop's pointer is not over the window.
bool desktopCursorShown(const Rect& place, const std::optional<WindowPoint>& pointer);

}  // namespace tibo::platform
