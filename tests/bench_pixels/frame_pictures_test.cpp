#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

// FNV-1a over the colour indices and the background colour of a picture.
uint64_t pictureChecksum(const std::vector<uint8_t>& pixels, int background) {
  uint64_t hash = 0xcbf29ce484222325ull;
  const auto mix = [&hash](uint8_t byte) {
    hash ^= byte;
    hash *= 0x100000001b3ull;
  };
  for (uint8_t pixel : pixels) mix(pixel);
  mix(static_cast<uint8_t>(background));
  return hash;
}

// The benchmarked frames' pictures as the drawing primitives made them before they were made
// faster, kept as files in pictures/ (the checksums tie each file to those pictures). The shown
// picture is compared with its file pixel by pixel, and a difference says where it lies; the
// shown picture is then written to the test's working directory to be looked at.
::testing::AssertionResult showsThePicture(const platform::HeadlessBackend& backend,
                                           const std::string& name, uint64_t checksum) {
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
  if (pictureChecksum(expected.pixels, expected.background) != checksum) {
    return ::testing::AssertionFailure() << path << " is not the picture of its checksum";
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

TEST(BenchLevel, TiboStandsStillOnTheMaxLevelInEveryFrame) {
  MaxLevelFile file;
  HeadlessRun run(120);
  long playFrames = 0;
  run.game.onPlayFrame = [&playFrames](const game::Game& game) {
    ++playFrames;
    ASSERT_EQ(game.state.tiboX, StandX);
    ASSERT_EQ(game.state.tiboY, StandY);
    ASSERT_EQ(game.state.cameraX, 0);
    ASSERT_EQ(game.state.cameraY, 0);
  };
  EXPECT_THROW(playLevelFile(run.game, file.path()), pc::ProgramEnd);
  // Every shown picture was a frame of play, and the frame that met the limit was one too.
  EXPECT_EQ(playFrames, 121);
  EXPECT_EQ(run.game.level.header.wallCount, 100);
  EXPECT_EQ(run.game.level.texts[99].text.size(), 20u);
}

TEST(BenchLevel, IsTheSameEveryTime) {
  const Level first = maxLevel();
  const Level second = maxLevel();
  for (int i = 0; i < MaxObjectsPerKind; ++i) {
    EXPECT_EQ(first.walls[i].x1, second.walls[i].x1);
    EXPECT_EQ(first.warps[i].destY, second.warps[i].destY);
    EXPECT_EQ(first.texts[i].text, second.texts[i].text);
  }
}

TEST(BenchPictures, GameFrameOfTheMaxLevelIsUnchanged) {
  MaxLevelFile file;
  HeadlessRun run(120);
  EXPECT_THROW(playLevelFile(run.game, file.path()), pc::ProgramEnd);
  EXPECT_TRUE(showsThePicture(run.backend, "max_level_game", 5681248451110695802u));
}

TEST(BenchPictures, TitleMenuFrameIsUnchanged) {
  HeadlessRun run(300);
  run.backend.mouseAt(0, 100, 150, 0);
  EXPECT_THROW(runTitleMenu(run.game), pc::ProgramEnd);
  EXPECT_TRUE(showsThePicture(run.backend, "title_menu", 6151857246480626451u));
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
  EXPECT_TRUE(showsThePicture(backend, "max_level_editor", 7752632300268948864u));
}

}  // namespace
}  // namespace tibo::bench
