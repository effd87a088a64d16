// The editor played from the couch: a gamepad's right stick and shoulder buttons are its mouse.
#include <gtest/gtest.h>

#include "editor/tiboedit.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/pad_route.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/working_directory.h"

namespace tibo::editor::test {
namespace {

using platform::PadButton;

TEST(PadPointer, APadAlonePlacesAPlatformAndPressesTheToolBar) {
  test_support::TemporaryDirectory directory;
  test_support::WorkingDirectory inside(directory.path());
  platform::HeadlessBackend backend;
  pc::Machine machine(backend);
  EditorState state;
  state.recovery.folder = (directory.path() / "recovery").string();
  backend.mouseAt(0, 320, 100, 0);
  backend.keyAt(2, "p");
  test_support::PadRoute route(backend);
  // The left shoulder is the right mouse button (the first corner), the right shoulder the left
  // one (the second corner); then the tool bar's Quit, with the left mouse button.
  route.to(101, 60).hold({PadButton::LeftShoulder}).to(251, 150).hold({PadButton::RightShoulder});
  route.to(620, 5).hold({PadButton::RightShoulder});
  backend.setFrameLimit(1000, 3);
  EXPECT_EQ(runTiboEdit(machine, "", state), 0) << "Quit was never pressed";
  ASSERT_EQ(state.level.header.platformCount, 1);
  // The editor works one pixel left of where the driver has the pointer.
  const Platform& placed = state.level.platforms[0];
  EXPECT_EQ(placed.x1, 100);
  EXPECT_EQ(placed.y1, 60);
  EXPECT_EQ(placed.x2, 250);
  EXPECT_EQ(placed.y2, 150);
}

}  // namespace
}  // namespace tibo::editor::test
