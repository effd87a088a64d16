#include "routines/button.h"

#include <gtest/gtest.h>

#include "routines/draw.h"
#include "tests/support/machine_rig.h"

namespace tibo::routines {
namespace {

using test_support::PixelSet;
using test_support::pixelsOf;
using test_support::Rig;

constexpr int X1 = 100, X2 = 200, Y1 = 50, Y2 = 80;

// The flags are 0 for a button let go and -1 for one held, as the mouse driver reports them.
MouseState mouseAt(int x, int y, int16_t left, int16_t right = 0) {
  return MouseState{left, right, static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// The edges themselves do not count: with X1 = 100 and X2 = 200, columns 101 to 199 press and 100
// and 200 do not. Rows work alike, from 51 to 79.
TEST(Button, PressedOnlyStrictlyInsideWithTheLeftButtonHeld) {
  struct Case {
    MouseState mouse;
    int16_t pressed;
  };
  const Case cases[] = {
      {mouseAt(X1, 60, -1), 0},     {mouseAt(X1 + 1, 60, -1), 1},  {mouseAt(X2, 60, -1), 0},
      {mouseAt(X2 - 1, 60, -1), 1}, {mouseAt(150, Y1, -1), 0},     {mouseAt(150, Y1 + 1, -1), 1},
      {mouseAt(150, Y2, -1), 0},    {mouseAt(150, Y2 - 1, -1), 1}, {mouseAt(150, 60, 0), 0},
      {mouseAt(150, 60, 0, -1), 0},                            // the right button never presses
      {mouseAt(20, 20, -1), 0},     {mouseAt(150, 60, 1), 1},  // any non-zero flag holds
  };
  for (const Case& c : cases) {
    Rig rig;
    EXPECT_EQ(Button(rig.machine, c.mouse, "Go", X1, X2, Y1, Y2), c.pressed)
        << c.mouse.x << "," << c.mouse.y << " left " << c.mouse.left;
  }
}

TEST(Button, BevelColoursAndTheUndrawnCorner) {
  for (bool pressed : {false, true}) {
    Rig rig;
    Button(rig.machine, mouseAt(150, 60, pressed ? -1 : 0), "", X1, X2, Y1, Y2);
    const int light = pressed ? 8 : 15;
    const int dark = pressed ? 15 : 8;
    EXPECT_EQ(rig.machine.point(X1 - 1, Y1 - 1), 0) << pressed;
    for (int x = X1; x <= X2 + 1; ++x) EXPECT_EQ(rig.machine.point(x, Y1 - 1), light) << x;
    for (int y = Y1; y <= Y2; ++y) EXPECT_EQ(rig.machine.point(X2 + 1, y), light) << y;
    // The bottom line starts on the right line's last pixel and covers it.
    for (int x = X1 - 1; x <= X2 + 1; ++x) EXPECT_EQ(rig.machine.point(x, Y2 + 1), dark) << x;
    for (int y = Y1; y <= Y2 + 1; ++y) EXPECT_EQ(rig.machine.point(X1 - 1, y), dark) << y;
    EXPECT_EQ(test_support::countOf(rig.machine, 7), (X2 - X1 + 1) * (Y2 - Y1 + 1));
  }
}

TEST(Button, PressedLabelSitsOneLeftAndOneDown) {
  Rig raised;
  Button(raised.machine, mouseAt(0, 0, 0), "Play", X1, X2, Y1, Y2);
  Rig pressed;
  Button(pressed.machine, mouseAt(150, 60, -1), "Play", X1, X2, Y1, Y2);
  Rig label;
  DrawText(label.machine, "Play", X1 + 1, Y1, 15);
  const PixelSet raisedWhite = pixelsOf(raised.machine, 15);
  PixelSet raisedLabel, pressedLabel;
  for (auto [x, y] : raisedWhite) {
    // Bevel lines are white too, but lie one pixel outside the face, so keeping to the face leaves
    // the label alone.
    if (x >= X1 && x <= X2 && y >= Y1 && y <= Y2) raisedLabel.emplace(x, y);
  }
  for (auto [x, y] : pixelsOf(pressed.machine, 15)) {
    // Moving each pixel one right and one up undoes the pressed label's shift, so that both sets
    // can be compared directly.
    if (x >= X1 && x <= X2 && y >= Y1 && y <= Y2) pressedLabel.emplace(x + 1, y - 1);
  }
  EXPECT_EQ(raisedLabel, pixelsOf(label.machine, 15));
  EXPECT_EQ(pressedLabel, raisedLabel);
}

}  // namespace
}  // namespace tibo::routines
