/*
 * Holds the read-me story to its line count and line lengths, so that an edit to the text shows up
 * here.
 */
#include <gtest/gtest.h>

#include "game/number_text.h"
#include "game/read_me_text.h"

namespace tibo::game {
namespace {

TEST(ReadMeStory, SevenLinesOfTheGivenLengthsFitTheScreen) {
  const size_t lengths[] = {69, 73, 73, 73, 69, 71, 76};
  ASSERT_EQ(StoryLines.size(), std::size(lengths));
  for (size_t i = 0; i < StoryLines.size(); ++i) {
    EXPECT_EQ(StoryLines[i].size(), lengths[i]) << StoryLines[i];
    EXPECT_GE(centredX(StoryLines[i]), 0);
    // Printable ASCII only, one byte per character, so size() counts characters.
    for (char c : StoryLines[i]) EXPECT_TRUE(c >= 32 && c < 127) << StoryLines[i];
  }
}

}  // namespace
}  // namespace tibo::game
