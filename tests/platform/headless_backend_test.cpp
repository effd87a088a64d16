#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>
#include <png.h>

#include "files/failure.h"
#include "platform/demo/demo.h"
#include "platform/demo/demo_backends.h"
#include "platform/png_file.h"
#include "routines/draw.h"
#include "tests/support/machine_rig.h"
#include "tests/support/temporary_directory.h"

namespace tibo::platform {
namespace {

using test_support::Rig;

TEST(Present, CopiesTheDrawingPageAndShowsIt) {
  Rig rig;
  rig.machine.pixel(5, 6, 12);
  EXPECT_EQ(rig.backend.shownPixel(5, 6), -1);  // nothing shown yet
  rig.machine.present();
  EXPECT_EQ(rig.machine.shownPage()[6 * pc::GameWidth + 5], 12);
  EXPECT_EQ(rig.backend.shownPixel(5, 6), 12);
  EXPECT_EQ(rig.backend.shownWidth(), pc::GameWidth);
  EXPECT_EQ(rig.backend.shownPixel(640, 0), -1);
  rig.machine.clear();
  EXPECT_EQ(rig.machine.point(5, 6), 0);
  EXPECT_EQ(rig.backend.shownPixel(5, 6), 12);  // the shown page keeps the last picture
  EXPECT_EQ(rig.machine.frameCount(), 1);
  EXPECT_EQ(rig.backend.framesShown(), 1);
}

TEST(Present, ShowsAtMostSixtyPicturesASecond) {
  struct Case {
    double frameCost;
    double workBetween;
    double period;
  };
  const Case cases[] = {
      {0.001, 0.0, 1.0 / 60},   // fast frames wait for the interval
      {0.001, 0.01, 1.0 / 60},  //
      {0.001, 0.03, 0.031},     // slow frames are not held back to a grid
      {0.05, 0.0, 0.05},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.backend.setFrameCost(c.frameCost);
    std::vector<double> shownAt;
    rig.backend.onShow = [&](long, const pc::Picture&) {
      shownAt.push_back(rig.backend.virtualTime());
    };
    for (int i = 0; i < 20; ++i) {
      rig.backend.sleepFor(c.workBetween);
      rig.machine.present();
    }
    for (size_t i = 1; i < shownAt.size(); ++i) {
      EXPECT_NEAR(shownAt[i] - shownAt[i - 1], c.period, 1e-9) << c.frameCost << " " << i;
    }
  }
}

TEST(HeadlessBackend, ScriptArrivesAfterThePreviousPicture) {
  Rig rig;
  rig.machine.setMouseRoutine("");
  rig.backend.mouseAt(0, 1, 2, 0);
  rig.backend.mouseAt(3, 300, 150, 1);
  rig.backend.keyAt(3, pc::KeyDown);
  EXPECT_EQ(rig.machine.inkey(), "");
  EXPECT_EQ(rig.backend.pointer().x, 1);
  for (int picture = 0; picture < 2; ++picture) rig.machine.present();
  EXPECT_EQ(rig.machine.inkey(), "");
  EXPECT_EQ(rig.backend.pointer().x, 1);
  rig.machine.present();  // picture 2: frame 3's input comes now and holds
  EXPECT_EQ(rig.machine.inkey(), pc::KeyDown);
  for (int picture = 0; picture < 3; ++picture) rig.machine.present();
  EXPECT_EQ(rig.backend.pointer().x, 300);
  EXPECT_EQ(rig.backend.pointer().buttons, 1);
}

TEST(HeadlessBackend, ScriptedWheelTurnsAddUpUntilRead) {
  Rig rig;
  rig.backend.wheelAt(1, pc::WheelTurn{2, 0});
  rig.backend.wheelAt(1, pc::WheelTurn{1, -1});
  rig.backend.wheelAt(2, pc::WheelTurn{0, 3});
  rig.machine.inkey();  // the poll before the first picture brings frame 0's input only
  EXPECT_EQ(rig.machine.mouseWheel(), (pc::WheelTurn{0, 0}));
  rig.machine.present();  // picture 0, then the poll that brings frame 1's turns
  EXPECT_EQ(rig.machine.mouseWheel(), (pc::WheelTurn{3, -1}));
  EXPECT_EQ(rig.machine.mouseWheel(), (pc::WheelTurn{0, 0}));
  rig.machine.present();
  EXPECT_EQ(rig.machine.mouseWheel(), (pc::WheelTurn{0, 3}));
}

// tibo2 never reads the wheel: what piles up between two readings stops at 1000 notches each way,
// as the backend and a demo's player deliver it, so that a reading can always be recorded.
TEST(HeadlessBackend, WheelTurnsNeverReadStopAtAThousandNotches) {
  Rig rig;
  std::string demoText;
  for (long frame = 1; frame <= 3000; ++frame) {
    rig.backend.wheelAt(frame, pc::WheelTurn{1000, -1000});
    demoText += std::to_string(frame) + " wheel 1000 -1000\n";
  }
  HeadlessBackend underThePlayer;
  DemoPlayer player(underThePlayer, parseDemo(demoText));
  pc::Machine played(player);
  for (int picture = 0; picture < 3001; ++picture) {
    rig.machine.present();
    played.present();
  }
  EXPECT_EQ(rig.machine.mouseWheel(), (pc::WheelTurn{1000, -1000}));
  EXPECT_EQ(played.mouseWheel(), (pc::WheelTurn{1000, -1000}));
  rig.backend.wheelAt(3002, pc::WheelTurn{-5, 5});
  rig.machine.present();
  rig.machine.present();
  EXPECT_EQ(rig.machine.mouseWheel(), (pc::WheelTurn{-5, 5})) << "a reading starts counting again";
}

TEST(HeadlessBackend, FrameLimitEndsTheRun) {
  Rig rig;
  rig.backend.setFrameLimit(3, 4);
  for (int i = 0; i < 3; ++i) rig.machine.present();
  try {
    rig.machine.present();
    FAIL() << "picture 3 must not be shown";
  } catch (const pc::ProgramEnd& end) {
    EXPECT_EQ(end.status, 4);
  }
  EXPECT_EQ(rig.backend.framesShown(), 3);
}

TEST(Modes, SwitchesClearAndResetTheBackground) {
  HeadlessBackend backend;
  pc::Machine machine(backend);
  EXPECT_EQ(machine.mode(), pc::ScreenMode::Text);
  machine.print("Mouse found");
  EXPECT_TRUE(machine.textRow(1).starts_with("Mouse found"));
  machine.setGameScreen();
  machine.setBackground(4);
  machine.pixel(1, 1, 9);
  machine.setGameScreen();  // already up: nothing happens
  EXPECT_EQ(machine.point(1, 1), 9);
  EXPECT_EQ(machine.point(2, 2), 0);  // colour 0 still answers 0 under any background
  EXPECT_EQ(machine.background(), 4);
  machine.present();
  EXPECT_EQ(backend.shownBackground(), 4);
  EXPECT_EQ(backend.shownPixel(2, 2), 0);

  machine.setPromptScreen();
  EXPECT_EQ(machine.background(), 0);
  EXPECT_EQ(machine.pageWidth(), pc::PromptWidth);
  machine.present();
  EXPECT_EQ(backend.shownWidth(), pc::PromptWidth);
  machine.setGameScreen();
  EXPECT_EQ(machine.point(1, 1), 0);
  EXPECT_EQ(machine.background(), 0);
}

TEST(PromptScreen, PrintScrollsAfterTheLastRow) {
  Rig rig;
  rig.machine.setPromptScreen();
  for (int i = 1; i <= 30; ++i) rig.machine.print("line " + std::to_string(i));
  EXPECT_TRUE(rig.machine.textRow(1).starts_with("line 7 "));
  EXPECT_TRUE(rig.machine.textRow(24).starts_with("line 30 "));
  EXPECT_EQ(rig.machine.textRow(25), std::string(40, ' '));
  EXPECT_EQ(rig.machine.cursorRow(), 25);
  rig.machine.locate(3, 38);
  rig.machine.print("wrap");
  EXPECT_EQ(rig.machine.textRow(3).substr(37), "wra");
  EXPECT_EQ(rig.machine.textAt(4, 1), 'p');
  EXPECT_THROW(rig.machine.locate(26, 1), files::Failure);
  EXPECT_THROW(rig.machine.locate(1, 0), files::Failure);
}

struct DecodedPng {
  png_uint_32 width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // Gives a colour as 0xRRGGBB from three bytes a pixel, in rows without padding. It doesn't check
  // x and y, so a caller must know the picture's size first.
  uint32_t at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
  }
};

// Uses libpng's simplified reading, where the order matters: begin reads the header, then the
// format is chosen, and only then can the buffer size be worked out. The checks are EXPECT and not
// ASSERT because ASSERT can't be used in a function that returns a value.
DecodedPng readPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  image.format = PNG_FORMAT_RGB;
  DecodedPng decoded{image.width, image.height, std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
  // A row stride of 0 asks for rows packed tightly, as at() expects.
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr));
  return decoded;
}

TEST(Png, ShownPictureReadsBackWithThePaletteColours) {
  test_support::TemporaryDirectory directory;
  Rig rig;
  rig.machine.setBackground(1);
  for (int colour = 1; colour < 16; ++colour)
    rig.machine.filledBox(colour * 10, 0, colour * 10 + 9, 9, colour);
  rig.machine.present();
  const std::string path = (directory.path() / "shot.png").string();
  rig.backend.writePng(path);
  const DecodedPng png = readPng(path);
  ASSERT_EQ(png.width, 640u);
  ASSERT_EQ(png.height, 200u);
  const uint32_t expected[16] = {0x0000AA, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(png.at(colour * 10 + 5, 5), expected[colour]) << colour;
  }
  EXPECT_EQ(png.at(639, 199), 0x0000AAu);

  rig.machine.setPromptScreen();
  rig.machine.print("Hi");
  rig.machine.present();
  writeIndexedPng(path, rig.machine.shownPage(), pc::PromptWidth, pc::PromptHeight, 0);
  const DecodedPng prompt = readPng(path);
  EXPECT_EQ(prompt.width, 320u);
  EXPECT_EQ(prompt.height, 200u);
}

TEST(Png, UnwritablePathFails) {
  test_support::TemporaryDirectory directory;
  Rig rig;
  EXPECT_THROW(rig.backend.writePng((directory.path() / "x.png").string()), files::Failure);
  rig.machine.present();
  try {
    rig.backend.writePng((directory.path() / "missing" / "x.png").string());
    FAIL() << "writing into a missing directory must fail";
  } catch (const files::Failure& failure) {
    EXPECT_EQ(failure.number(), files::error_number::PathNotFound);  // as a level saved there
  }
}

}  // namespace
}  // namespace tibo::platform
