#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bench/max_level.h"
#include "bench/scenes.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"

namespace tibo::bench {
namespace {

// FNV-1a over the colour indices and the background colour of a shown picture.
uint64_t pictureChecksum(const kit::HeadlessBackend& backend) {
  uint64_t hash = 0xcbf29ce484222325ull;
  const auto mix = [&hash](uint8_t byte) {
    hash ^= byte;
    hash *= 0x100000001b3ull;
  };
  for (uint8_t pixel : backend.shownPixels()) mix(pixel);
  mix(static_cast<uint8_t>(backend.shownBackground()));
  return hash;
}

// A screen run headless until picture `frames` is about to be shown.
struct HeadlessRun {
  explicit HeadlessRun(long frames) { backend.setFrameLimit(frames); }
  kit::HeadlessBackend backend;
  kit::Machine machine{backend};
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
  EXPECT_THROW(playLevelFile(run.game, file.path()), kit::ProgramEnd);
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

// The pictures of the benchmarked frames as the drawing primitives made them before they were made
// faster; any change to a pixel changes the checksum.
TEST(BenchPictures, GameFrameOfTheMaxLevelIsUnchanged) {
  MaxLevelFile file;
  HeadlessRun run(120);
  EXPECT_THROW(playLevelFile(run.game, file.path()), kit::ProgramEnd);
  EXPECT_EQ(pictureChecksum(run.backend), 5681248451110695802u);
}

TEST(BenchPictures, TitleMenuFrameIsUnchanged) {
  HeadlessRun run(300);
  run.backend.mouseAt(0, 100, 150, 0);
  EXPECT_THROW(runTitleMenu(run.game), kit::ProgramEnd);
  EXPECT_EQ(pictureChecksum(run.backend), 6151857246480626451u);
}

TEST(BenchPictures, EditorFrameOfTheMaxLevelIsUnchanged) {
  MaxLevelFile file;
  kit::HeadlessBackend backend;
  backend.setFrameLimit(40);
  backend.mouseAt(0, 400, 120, 0);
  backend.keyAt(20, "k");  // Tibo as the pointer from frame 20 on
  kit::Machine machine(backend);
  editor::EditorState state;
  EXPECT_THROW(editLevelFile(machine, state, file.path()), kit::ProgramEnd);
  EXPECT_EQ(state.level.header.warpCount, 100);
  EXPECT_EQ(pictureChecksum(backend), 7752632300268948864u);
}

}  // namespace
}  // namespace tibo::bench
