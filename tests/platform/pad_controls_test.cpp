#include <gtest/gtest.h>

#include <vector>

#include "pc/keyboard.h"
#include "platform/pad_controls.h"

namespace tibo::platform {
namespace {

// --- the pointer on the right stick

TEST(PadPointer, SpeedGrowsWithTheTiltBeyondTheDeadZone) {
  struct Case {
    double tiltX, tiltY;
    double speedX, speedY;  // game-screen pixels a second
  };
  // A game-screen pixel is 2.4 times as tall as wide, so speeds along y are divided by 2.4.
  for (const Case& c : std::vector<Case>{
           {0, 0, 0, 0},
           {0.2, 0, 0, 0},                 // inside the dead zone (0.25): a pad's drift
           {0.15, -0.15, 0, 0},            // still inside, measured round
           {0.27, 0, 24.438044444444, 0},  // just past it: 24 pixels a second and a little
           {1, 0, 640, 0},                 // full tilt: a screen width a second
           {-1, 0, -640, 0},
           {0, 1, 0, 266.666666666667},  // as fast up the monitor as across
           {0.625, 0, 178, 0},           // half way past the dead zone: the square of the tilt
           {0, -0.625, 0, -74.166666666667},
           {1, 1, 452.548339959390, 188.561808316413},  // no faster aslant
       }) {
    const PadPointer::Velocity v = PadPointer::velocityOf(c.tiltX, c.tiltY);
    EXPECT_NEAR(v.x, c.speedX, 1e-6) << c.tiltX << "," << c.tiltY;
    EXPECT_NEAR(v.y, c.speedY, 1e-6) << c.tiltX << "," << c.tiltY;
  }
}

TEST(PadPointer, MovesByTheClockFromWhereTheMouseWasAndStaysOnTheScreen) {
  PadPointer pointer;
  const pc::PointerReading mouse{100, 50, 1};
  EXPECT_EQ(pointer.read(mouse).x, 100);
  pointer.advance(10.0, 100, 50);  // starts the clock
  pointer.tilt(1, 0);
  pointer.advance(10.05, 100, 50);  // 32 pixels in 1/20 s
  pc::PointerReading read = pointer.read(mouse);
  EXPECT_EQ(read.x, 132);
  EXPECT_EQ(read.y, 50);
  EXPECT_EQ(read.buttons, 1);  // the mouse's buttons still count
  // Let go: it stays where the stick left it, although the mouse is elsewhere.
  pointer.tilt(0, 0);
  pointer.advance(11, 7, 8);
  EXPECT_EQ(pointer.read(mouse).x, 132);
  // A long pause moves it no more than a tenth of a second does; the screen's edge stops it.
  pointer.tilt(-1, -1);
  pointer.advance(20, 7, 8);
  read = pointer.read(mouse);
  EXPECT_NEAR(read.x, 132 - 45.25, 1);
  for (double t = 20; t < 25; t += 0.02) pointer.advance(t, 7, 8);
  read = pointer.read(mouse);
  EXPECT_EQ(read.x, 0);
  EXPECT_EQ(read.y, 0);
  pointer.tilt(1, 1);
  for (double t = 25; t < 30; t += 0.02) pointer.advance(t, 7, 8);
  read = pointer.read(mouse);
  EXPECT_EQ(read.x, 639);
  EXPECT_EQ(read.y, 199);
  // The mouse moves: its position counts again, and the stick goes on from there.
  pointer.tilt(0, 0);
  pointer.mouseMoved();
  EXPECT_EQ(pointer.read({7, 8, 0}).x, 7);
  pointer.advance(30, 7, 8);
  pointer.tilt(0, 1);
  pointer.advance(30.1, 7, 8);
  read = pointer.read({7, 8, 0});
  EXPECT_EQ(read.x, 7);
  EXPECT_EQ(read.y, 8 + 27);
}

// --- the pad's keys and buttons

using Changes = std::vector<PadChange>;

bool sameChanges(const Changes& got, const Changes& expected) {
  if (got.size() != expected.size()) return false;
  for (size_t i = 0; i < got.size(); ++i) {
    if (got[i].pressed != expected[i].pressed || got[i].key != expected[i].key ||
        got[i].mouseButton != expected[i].mouseButton) {
      return false;
    }
  }
  return true;
}

TEST(PadControls, ButtonsAreTheGamesKeysAndTheShouldersTheMouseButtons) {
  struct Case {
    PadButton button;
    std::string key;
    int mouseButton;
  };
  PadControls pads;
  for (const Case& c : std::vector<Case>{{PadButton::DpadUp, pc::KeyUp, 0},
                                         {PadButton::A, pc::KeyUp, 0},
                                         {PadButton::DpadDown, pc::KeyDown, 0},
                                         {PadButton::B, pc::KeyDown, 0},
                                         {PadButton::DpadLeft, pc::KeyLeft, 0},
                                         {PadButton::DpadRight, pc::KeyRight, 0},
                                         {PadButton::Start, pc::KeyEsc, 0},
                                         {PadButton::Back, pc::KeyEsc, 0},
                                         {PadButton::RightShoulder, "", 1},
                                         {PadButton::LeftShoulder, "", 2}}) {
    const Changes down = pads.button(0, c.button, true);
    EXPECT_TRUE(sameChanges(down, {{true, 0, c.key, c.mouseButton}})) << c.key << c.mouseButton;
    EXPECT_TRUE(pads.button(0, c.button, true).empty());  // still down: nothing new
    const Changes up = pads.button(0, c.button, false);
    EXPECT_TRUE(sameChanges(up, {{false, 0, c.key, c.mouseButton}}));
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(down[0].source, up[0].source);
  }
  for (PadButton unused : {PadButton::X, PadButton::Y, PadButton::Other}) {
    EXPECT_TRUE(pads.button(0, unused, true).empty());
  }
  // The same control of two pads, and two controls typing the same key, are told apart.
  const int first = pads.button(0, PadButton::A, true)[0].source;
  EXPECT_NE(pads.button(1, PadButton::A, true)[0].source, first);
  EXPECT_NE(pads.button(0, PadButton::DpadUp, true)[0].source, first);
}

TEST(PadControls, TheLeftStickIsTheArrowsWithSomeHysteresis) {
  PadControls pads;
  EXPECT_TRUE(pads.axis(0, PadAxis::LeftX, -0.45).empty());  // a small lean is nothing
  EXPECT_TRUE(sameChanges(pads.axis(0, PadAxis::LeftX, -0.5), {{true, 0, pc::KeyLeft, 0}}));
  EXPECT_TRUE(pads.axis(0, PadAxis::LeftX, -0.4).empty());  // still held inside a half
  EXPECT_TRUE(sameChanges(pads.axis(0, PadAxis::LeftX, -0.3), {{false, 0, pc::KeyLeft, 0}}));
  // Flicked from one side to the other: one key let go, the other pressed.
  pads.axis(0, PadAxis::LeftY, 1);
  EXPECT_TRUE(sameChanges(pads.axis(0, PadAxis::LeftY, -1),
                          {{false, 0, pc::KeyDown, 0}, {true, 0, pc::KeyUp, 0}}));
  // The right stick types nothing.
  EXPECT_TRUE(pads.axis(0, PadAxis::RightX, 1).empty());
  EXPECT_TRUE(pads.axis(0, PadAxis::RightY, -1).empty());
  EXPECT_NEAR(padAxisValue(-32768), -1, 1e-9);
  EXPECT_NEAR(padAxisValue(16384), 0.5, 1e-4);
  EXPECT_NEAR(padAxisValue(32767), 1, 1e-9);
}

TEST(PadControls, APadUnpluggedLetsGoOfAllItHeld) {
  PadControls pads;
  pads.axis(4, PadAxis::LeftX, 1);
  pads.button(4, PadButton::B, true);
  pads.button(4, PadButton::RightShoulder, true);
  pads.button(5, PadButton::A, true);  // another pad's are kept
  pads.axis(4, PadAxis::RightX, 1);
  pads.pointer().advance(0, 5, 6);
  Changes released = pads.unplugged(4);
  EXPECT_TRUE(sameChanges(
      released, {{false, 0, pc::KeyRight, 0}, {false, 0, pc::KeyDown, 0}, {false, 0, "", 1}}));
  // Its stick no longer steers the pointer.
  pads.pointer().advance(1, 5, 6);
  EXPECT_EQ(pads.pointer().read({5, 6, 0}).x, 5);
  EXPECT_TRUE(pads.unplugged(4).empty());
  EXPECT_TRUE(pads.button(5, PadButton::A, true).empty());  // still held
  // Plugged in again, it starts afresh.
  EXPECT_EQ(pads.button(4, PadButton::B, true).size(), 1u);
}

TEST(PadControls, TheRightStickTiltedFurthestSteersWhateverAnIdlePadReports) {
  struct Tilt {
    int pad;
    double x, y;
  };
  struct Case {
    const char* what;
    std::vector<Tilt> tilts;  // in this order
    int unplugged;            // a pad unplugged after them, or -1
    int movedX;               // pixels moved in a tenth of a second
  };
  const int full = 64;  // 640 pixels a second at full tilt
  for (const Case& c : std::vector<Case>{
           {"one pad at full tilt", {{0, 1, 0}}, -1, full},
           {"another pad's drift comes later", {{0, 1, 0}, {1, 0.05, 0.03}}, -1, full},
           {"another pad's drift came first", {{1, 0.05, 0.03}, {0, 1, 0}}, -1, full},
           {"the drifting pad unplugged", {{0, 1, 0}, {1, 0.05, 0.03}}, 1, full},
           {"the steering pad unplugged", {{0, 1, 0}, {1, 0.05, 0.03}}, 0, 0},
           {"let go, only drift left", {{0, 1, 0}, {1, 0.05, 0.03}, {0, 0, 0}}, -1, 0},
           {"the other pad takes over", {{0, 0.5, 0}, {1, -1, 0}}, -1, -full},
       }) {
    PadControls pads;
    for (const Tilt& tilt : c.tilts) {
      pads.axis(tilt.pad, PadAxis::RightX, tilt.x);
      pads.axis(tilt.pad, PadAxis::RightY, tilt.y);
    }
    if (c.unplugged >= 0) pads.unplugged(c.unplugged);
    pads.pointer().advance(0, 320, 100);
    pads.pointer().advance(0.1, 320, 100);
    EXPECT_EQ(pads.pointer().read({320, 100, 0}).x, 320 + c.movedX) << c.what;
  }
}

}  // namespace
}  // namespace tibo::platform
