#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "pc/machine.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_layout.h"
#include "platform/web/web_picture.h"
#include "tests/platform/web/scripted_page.h"

namespace tibo::platform {
namespace {

struct PlaceCase {
  Size picture;
  Size stage;
  double ratio;
  bool fullscreen;
  WebDisplay display;
  Rect place;
  Size backing;
};

TEST(WebLayout, PicturesGoAtTheirScaleOrAsLargeAsFits) {
  // Backing sizes are whole multiples of the picture that cover the place in device pixels. In the
  // first fitted case, height 664 gives width 885 at 4:3 and a left edge of 57; 640 x 2 and 200 x
  // 4 then cover it with 1280 x 800.
  const std::vector<PlaceCase> cases = {
      // ?scale=1&aspect=0: exactly 640 x 200 page pixels at the top-left corner
      {{640, 200}, {1280, 720}, 1, false, {1, false}, {0, 0, 640, 200}, {640, 200}},
      {{320, 200}, {1280, 720}, 1, false, {1, false}, {0, 0, 640, 200}, {640, 200}},
      {{640, 200}, {1280, 720}, 2, false, {1, false}, {0, 0, 640, 200}, {1280, 400}},
      {{640, 200}, {300, 100}, 1, false, {2, true}, {0, 0, 1280, 960}, {1280, 1000}},
      // fitted: 4:3, centred, each pixel repeated enough for the device's pixels
      {{640, 200}, {1000, 664}, 1, false, {0, true}, {57, 0, 885, 664}, {1280, 800}},
      {{640, 200}, {1280, 1000}, 1, false, {0, true}, {0, 20, 1280, 960}, {1280, 1000}},
      {{640, 200}, {1000, 664}, 1, false, {0, false}, {0, 175, 1000, 313}, {1280, 400}},
      // fullscreen fits whatever the scale
      {{640, 200}, {1920, 1080}, 1, true, {1, true}, {240, 0, 1440, 1080}, {1920, 1200}},
  };
  for (const PlaceCase& c : cases) {
    const PagePlacement placement =
        placePicture(c.picture, c.stage, c.ratio, c.fullscreen, c.display);
    EXPECT_EQ(placement.place, c.place)
        << c.stage.w << "x" << c.stage.h << " scale " << c.display.scale;
    EXPECT_EQ(placement.backing, c.backing) << c.stage.w << "x" << c.stage.h;
  }
}

TEST(WebPicture, ColourIndicesBecomeRgbaWithTheBackgroundForColourZero) {
  const std::vector<uint8_t> pixels = {0, 1, 14, 15, 16 + 2};
  std::vector<uint8_t> rgba(pixels.size() * 4);
  convertPictureToRgba(pc::Picture{5, 1, pixels.data(), 4}, rgba.data());
  const std::vector<uint8_t> expected = {0xAA, 0x00, 0x00, 255,  0x00, 0x00, 0xAA, 255,  0xFF, 0xFF,
                                         0x55, 255,  0xFF, 0xFF, 0xFF, 255,  0x00, 0xAA, 0x00, 255};
  EXPECT_EQ(rgba, expected);
}

class WebPictures : public ::testing::Test {
 protected:
  WebPictures() : backend(page, WebDisplay{1, false}), machine(backend) {}

  void show(int width) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * 200, 0);
    backend.show(pc::Picture{width, 200, pixels.data(), 0});
  }
  int sleptMs() const { return std::accumulate(page.sleeps.begin(), page.sleeps.end(), 0); }

  ScriptedPage page;
  WebBackend backend;
  pc::Machine machine;
};

TEST_F(WebPictures, EveryPictureHandsControlToTheBrowserOnce) {
  show(pc::GameWidth);
  show(pc::GameWidth);
  EXPECT_EQ(page.sleeps, (std::vector<int>{0, 0}));
  backend.sleepFor(0.005);
  show(pc::GameWidth);  // the wait was the browser's turn
  EXPECT_EQ(page.sleeps, (std::vector<int>{0, 0, 5}));
  EXPECT_EQ(page.pictures, 3);
  EXPECT_EQ(page.drawnPlacement.place, (Rect{0, 0, 640, 200}));
}

TEST_F(WebPictures, ShortWaitsAddUpAndOvershootIsGivenBackWithinALimit) {
  // Five waits of 0.4 ms make 2 ms, slept as two whole milliseconds; rounding each wait separately
  // would give none or five.
  for (int i = 0; i < 5; ++i) backend.sleepFor(0.0004);
  EXPECT_EQ(page.sleeps, (std::vector<int>{1, 1}));
  page.sleeps.clear();
  page.oversleepMs = 3;  // each timer fires 3 ms late
  for (int i = 0; i < 10; ++i) backend.sleepFor(0.010);
  // 100 ms asked for, 13 ms a timer: the waits stay within one timer of what was asked.
  EXPECT_NEAR(sleptMs() + 3.0 * page.sleeps.size(), 100, 13);
  // A hidden tab's timer a second late is not given back over the next second of waits.
  page.oversleepMs = 1000;
  backend.sleepFor(0.010);
  page.oversleepMs = 0;
  page.sleeps.clear();
  for (int i = 0; i < 10; ++i) backend.sleepFor(0.010);
  // Uncapped, the second of lateness would swallow all ten waits. The extra 1 leaves room for
  // rounding to whole milliseconds.
  EXPECT_GE(sleptMs(), 100 - WebBackend::LargestWaitCreditMs - 1);
}

TEST_F(WebPictures, ReadingInputWithoutPicturesLetsTheBrowserRun) {
  show(pc::GameWidth);
  page.sleeps.clear();
  for (int i = 0; i < WebBackend::BusyReadingsWithoutPicture; ++i) backend.poll(machine);
  EXPECT_TRUE(page.sleeps.empty());
  backend.poll(machine);
  backend.poll(machine);
  EXPECT_EQ(page.sleeps, (std::vector<int>{WebBackend::IdleReadingMs, WebBackend::IdleReadingMs}));
}

TEST_F(WebPictures, StorageIsReadWhenThePromptScreenComesAndSavedWhenItGoes) {
  show(pc::GameWidth);
  EXPECT_EQ(page.refreshes, 0);
  show(pc::PromptWidth);
  EXPECT_EQ(page.refreshes, 1);
  show(pc::PromptWidth);
  EXPECT_EQ(page.refreshes, 1);
  EXPECT_EQ(page.saves, 0);
  show(pc::GameWidth);
  EXPECT_EQ(page.saves, 1);
  show(pc::GameWidth);
  EXPECT_EQ(page.saves, 1);
  show(pc::PromptWidth);
  EXPECT_EQ(page.refreshes, 2);
  EXPECT_EQ(page.saves, 1);
}

TEST_F(WebPictures, TheWorkOfAPictureIsItsTimeLessItsWaits) {
  show(pc::GameWidth);
  page.clockMs += 3;  // drawing
  backend.sleepFor(0.010);
  page.clockMs += 2;
  show(pc::GameWidth);
  ASSERT_EQ(page.busy.size(), 2u);
  EXPECT_DOUBLE_EQ(page.busy[1], 5);
}

TEST_F(WebPictures, AResizedStageGetsTheLastPictureAgain) {
  WebBackend fitted(page, WebDisplay{0, true});
  std::vector<uint8_t> pixels(pc::GameWidth * pc::GameHeight, 9);
  fitted.show(pc::Picture{pc::GameWidth, pc::GameHeight, pixels.data(), 0});
  page.drawn.clear();
  page.stage = {640, 480};
  page.happen(PageEvent::Kind::Resized);
  fitted.poll(machine);
  EXPECT_EQ(page.drawnPlacement.place, (Rect{0, 0, 640, 480}));
  ASSERT_EQ(page.drawn.size(), pixels.size() * 4);
  EXPECT_EQ(page.drawn[0], 0x55);  // colour 9
}

}  // namespace
}  // namespace tibo::platform
