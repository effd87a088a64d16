#include "routines/mouse.h"

#include <gtest/gtest.h>

#include "tests/support/machine_rig.h"

namespace tibo::routines {
namespace {

using test_support::Rig;

TEST(MouseRoutine, IsTheFiftySevenBytesOfTheGateway) {
  const unsigned char expected[57] = {
      0x55, 0x89, 0xE5, 0x8B, 0x5E, 0x0C, 0x8B, 0x07, 0x50, 0x8B, 0x5E, 0x0A, 0x8B, 0x07, 0x50,
      0x8B, 0x5E, 0x08, 0x8B, 0x0F, 0x8B, 0x5E, 0x06, 0x8B, 0x17, 0x5B, 0x58, 0x1E, 0x07, 0xCD,
      0x33, 0x53, 0x8B, 0x5E, 0x0C, 0x89, 0x07, 0x58, 0x8B, 0x5E, 0x0A, 0x89, 0x07, 0x8B, 0x5E,
      0x08, 0x89, 0x0F, 0x8B, 0x5E, 0x06, 0x89, 0x17, 0x5D, 0xCA, 0x08, 0x00};
  const std::string routine = BuildMouseRoutine();
  // Stops the test on a wrong length, because the loop below indexes the 57 expected bytes by the
  // routine's own size.
  ASSERT_EQ(routine.size(), 57u);
  for (size_t i = 0; i < routine.size(); ++i) {
    // Where char is signed, bytes from 80h up would be negative, so they are made unsigned before
    // comparing.
    EXPECT_EQ(static_cast<unsigned char>(routine[i]), expected[i]) << "byte " << i;
  }
}

// A rig with the routine already installed. Tests that need a machine without it use the plain
// Rig.
struct MouseRig : Rig {
  MouseRig() { machine.setMouseRoutine(BuildMouseRoutine()); }
  MouseState status() {
    MouseState state;
    MouseStatus(machine, state);
    return state;
  }
  // Polls once after setting the mouse, before the test asks for the status.
  void pointAt(int x, int y, int buttons) {
    backend.mouseAt(0, x, y, buttons);
    backend.poll(machine);
  }
};

TEST(MouseDriver, ResetTellsWhetherAMouseIsThere) {
  MouseRig rig;
  EXPECT_EQ(MouseReset(rig.machine), -1);
  rig.backend.setHasMouse(false);
  EXPECT_EQ(MouseReset(rig.machine), 0);
  // Without the routine nothing reaches the driver: the registers stay as they were.
  Rig bare;
  int16_t ax = 0, bx = 7, cx = 8, dx = 9;
  // With ax = 0 this is the reset call, which would put -1 in ax if it reached a driver with a
  // mouse. To MouseReset a missing routine therefore looks the same as a missing mouse: both give
  // 0.
  MouseInterrupt(bare.machine, ax, bx, cx, dx);
  EXPECT_EQ(ax, 0);
  EXPECT_EQ(bx, 7);
  EXPECT_EQ(MouseReset(bare.machine), 0);
}

TEST(MouseDriver, StatusButtonsAndPosition) {
  struct Case {
    int x, y, buttons;
    MouseState expected;
  };
  // Buttons are bits, left 1, right 2 and middle 4, so 5 is left and middle and reports only the
  // left. A held button reads -1. Columns are held to 0..639 and rows to 0..199.
  const Case cases[] = {
      {10, 20, 0, {0, 0, 10, 20}},
      {10, 20, 1, {-1, 0, 10, 20}},
      {10, 20, 2, {0, -1, 10, 20}},
      {10, 20, 3, {-1, -1, 10, 20}},
      {10, 20, 4, {0, 0, 10, 20}},    // the middle button counts for
                                      // neither
      {-5, 900, 5, {-1, 0, 0, 199}},  // positions are held on the screen
      {700, -1, 0, {0, 0, 639, 0}},
  };
  for (const Case& c : cases) {
    MouseRig rig;
    rig.pointAt(c.x, c.y, c.buttons);
    const MouseState state = rig.status();
    EXPECT_EQ(state.left, c.expected.left) << c.buttons;
    EXPECT_EQ(state.right, c.expected.right) << c.buttons;
    EXPECT_EQ(state.x, c.expected.x) << c.x;
    EXPECT_EQ(state.y, c.expected.y) << c.y;
  }
}

// A screen that loops without showing a picture must still see the button let go.
TEST(MouseDriver, StatusReadsThePointerLiveWithoutAPictureShown) {
  struct ReleasingBackend : platform::HeadlessBackend {
    int polls = 0;
    void poll(pc::Machine& machine) override {
      platform::HeadlessBackend::poll(machine);
      ++polls;
    }
    pc::PointerReading pointer() override { return {10, 20, polls >= 2 ? 0 : 1}; }
  } backend;
  pc::Machine machine(backend);
  machine.setMouseRoutine(BuildMouseRoutine());
  MouseState first, second;
  MouseStatus(machine, first);
  MouseStatus(machine, second);
  EXPECT_EQ(first.left, -1);
  EXPECT_EQ(second.left, 0);
}

TEST(MouseDriver, HeadlessRunThatNeverShowsAPictureEnds) {
  platform::HeadlessBackend backend;
  pc::Machine machine(backend);
  machine.setMouseRoutine(BuildMouseRoutine());
  MouseState state;
  try {
    for (;;) MouseStatus(machine, state);
  } catch (const pc::ProgramEnd& end) {
    EXPECT_NE(end.status, 0);
  }
}

TEST(MouseDriver, NoMouseReportsNothingHeld) {
  MouseRig rig;
  rig.pointAt(30, 40, 3);
  // Both buttons were down when the mouse went away, so stale flags would show up here as -1.
  rig.backend.setHasMouse(false);
  const MouseState state = rig.status();
  EXPECT_EQ(state.left, 0);
  EXPECT_EQ(state.right, 0);
}

TEST(MouseDriver, OtherFunctionsLeaveTheRegisters) {
  MouseRig rig;
  // None of these numbers may change a register. The three other values differ from one another,
  // so a swap would be noticed too.
  for (int16_t function : {int16_t{1}, int16_t{2}, int16_t{7}, int16_t{-1}}) {
    int16_t ax = function, bx = 11, cx = 12, dx = 13;
    MouseInterrupt(rig.machine, ax, bx, cx, dx);
    EXPECT_EQ(ax, function);
    EXPECT_EQ(bx, 11);
    EXPECT_EQ(cx, 12);
    EXPECT_EQ(dx, 13);
  }
}

}  // namespace
}  // namespace tibo::routines
