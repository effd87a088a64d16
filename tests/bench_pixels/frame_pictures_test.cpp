#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/max_level.h"
#include "bench/scenes.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "platform/png_file.h"
#include "tests/support/indexed_png.h"

namespace tibo::bench {
namespace {

// The benchmarked frames' pictures as the drawing primitives made them before they were made
// faster, kept as files in pictures/: they are the expectation. The shown
// picture is compared with its file pixel by pixel, and a difference says where it lies; the
// shown picture is then written to the test's working directory to be looked at.
::testing::AssertionResult showsThePicture(const platform::HeadlessBackend& backend,
                                           const std::string& name) {
  const std::vector<uint8_t>& shown = backend.shownPixels();
  const int width = backend.shownWidth();
  const auto writeShown = [&] {
    platform::writeIndexedPng(name + "-shown.png", shown.data(), width,
                              static_cast<int>(shown.size()) / std::max(width, 1),
                              backend.shownBackground());
    return "; the shown picture is in " + name + "-shown.png";
  };
  const std::string path = std::string(TIBO_PICTURES_DIR) + "/" + name + ".png";
  test_support::IndexedPicture expected;
  try {
    expected = test_support::readIndexedPng(path);
  } catch (const std::runtime_error& missing) {
    return ::testing::AssertionFailure() << missing.what() << writeShown();
  }
  long differ = 0;
  int left = width, top = expected.height, right = -1, bottom = -1;
  std::string first;
  for (size_t i = 0; i < shown.size() && i < expected.pixels.size(); ++i) {
    if (shown[i] == expected.pixels[i]) continue;
    const int x = static_cast<int>(i) % width;
    const int y = static_cast<int>(i) / width;
    if (differ++ == 0) {
      first = " first at (" + std::to_string(x) + ", " + std::to_string(y) +
              "): " + std::to_string(shown[i]) + " instead of " +
              std::to_string(expected.pixels[i]);
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  const bool sameShape = width == expected.width && shown.size() == expected.pixels.size();
  const bool sameBackground = backend.shownBackground() == expected.background;
  if (sameShape && sameBackground && differ == 0) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  if (!sameShape) failure << "the picture is " << width << " wide, not " << expected.width << "; ";
  if (!sameBackground) {
    failure << "colour 0 shows as " << backend.shownBackground() << ", not " << expected.background
            << "; ";
  }
  if (differ > 0) {
    failure << differ << " pixels differ within (" << left << ", " << top << ")-(" << right << ", "
            << bottom << ")," << first << "; ";
  }
  return failure << "the shown picture is in " << name << "-shown.png";
}

// A screen run headless until picture `frames` is about to be shown.
struct HeadlessRun {
  explicit HeadlessRun(long frames) { backend.setFrameLimit(frames); }
  platform::HeadlessBackend backend;
  pc::Machine machine{backend};
  game::Game game{machine};
};

TEST(BenchPictures, GameFrameOfTheMaxLevelIsUnchanged) {
  MaxLevelFile file;
  HeadlessRun run(120);
  EXPECT_THROW(playLevelFile(run.game, file.path()), pc::ProgramEnd);
  EXPECT_TRUE(showsThePicture(run.backend, "max_level_game"));
}

TEST(BenchPictures, TitleMenuFrameIsUnchanged) {
  HeadlessRun run(300);
  run.backend.mouseAt(0, 100, 150, 0);
  EXPECT_THROW(runTitleMenu(run.game), pc::ProgramEnd);
  EXPECT_TRUE(showsThePicture(run.backend, "title_menu"));
}

TEST(BenchPictures, EditorFrameOfTheMaxLevelIsUnchanged) {
  MaxLevelFile file;
  platform::HeadlessBackend backend;
  backend.setFrameLimit(40);
  backend.mouseAt(0, 400, 120, 0);
  backend.keyAt(20, "k");  // Tibo as the pointer from frame 20 on
  pc::Machine machine(backend);
  editor::EditorState state;
  EXPECT_THROW(editLevelFile(machine, state, file.path()), pc::ProgramEnd);
  EXPECT_EQ(state.level.header.warpCount, 100);
  EXPECT_TRUE(showsThePicture(backend, "max_level_editor"));
}

}  // namespace
}  // namespace tibo::bench
