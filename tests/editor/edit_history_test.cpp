// The undo history's bounds: a thousand steps of an ordinary level, fewer of a giant one.
#include "editor/edit_history.h"

#include <gtest/gtest.h>

#include <string>

namespace tibo::editor {
namespace {

TEST(EditHistory, LevelsOfGiantTextsKeepTheHistoryUnderItsMemoryBound) {
  // A hundred texts as long as the old machine's strings: about 3.3 MB a level, so 100 steps
  // would hold more than the bound.
  Level level;
  for (LevelText& text : level.texts) text.text.assign(32767, 'a');
  level.header.textCount = 100;
  EditHistory history(level);
  for (int step = 0; step < 100; ++step) {
    level.header.width = static_cast<int16_t>(level.header.width + 20);
    ASSERT_TRUE(history.noteChange(level));
  }
  EXPECT_LE(history.bytesKept(), EditHistory::MaxBytes);
  EXPECT_LT(history.undoCount(), 100u);
  EXPECT_GT(history.undoCount(), 70u);
  // The latest steps are all there, back and forth.
  const std::size_t kept = history.undoCount();
  for (std::size_t i = 0; i < kept; ++i) ASSERT_TRUE(history.undo(level));
  EXPECT_FALSE(history.undo(level));
  EXPECT_EQ(level.header.width, 200 + 20 * static_cast<int>(100 - kept));
  for (std::size_t i = 0; i < kept; ++i) ASSERT_TRUE(history.redo(level));
  EXPECT_EQ(level.header.width, 200 + 20 * 100);
  EXPECT_LE(history.bytesKept(), EditHistory::MaxBytes);
  // A new step after undoing lets the redo steps go, and their bytes with them.
  history.undo(level);
  level.header.height = 90;
  history.noteChange(level);
  EXPECT_TRUE(history.redoCount() == 0);
  EXPECT_EQ(history.bytesKept(), history.undoCount() * levelBytes(level));
}

}  // namespace
}  // namespace tibo::editor
