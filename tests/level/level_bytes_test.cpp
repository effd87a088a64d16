#include "level/level_bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "files/failure.h"
#include "tests/support/level_fixtures.h"

namespace tibo {
namespace {

using test_support::ExampleLevelBytes;
using test_support::failureNumber;

// `counts` gives the walls, platforms, texts and warps, in that order; the fields before them are
// fixed, with "x" as the next level and a gravity of 1.
std::string header(std::string_view counts) {
  return "200,75,0,0,0,0,7,0,\"x\",1," + std::string(counts) + "\r\n";
}

template <typename Rectangle>
std::array<int16_t, 4> corners(const Rectangle& r) {
  return {r.x1, r.y1, r.x2, r.y2};
}

TEST(LevelBytes, ExampleReadsIntoItsFieldsAndWritesBackByteForByte) {
  Level level;
  readLevel(ExampleLevelBytes, level);
  // The fields are checked one by one because the byte comparison at the end would also pass if
  // reader and writer both swapped the same two, say width and height.
  const LevelHeader& h = level.header;
  EXPECT_EQ(h.width, 400);
  EXPECT_EQ(h.height, 150);
  EXPECT_EQ(h.goalX, 340);
  EXPECT_EQ(h.goalY, 100);
  EXPECT_EQ(h.startX, 20);
  EXPECT_EQ(h.startY, 100);
  EXPECT_EQ(h.tiboColor, 14);
  EXPECT_EQ(h.backgroundColor, 1);
  EXPECT_EQ(h.nextLevel, "0.lev");
  EXPECT_EQ(h.gravity, 0.5);
  EXPECT_EQ(h.wallCount, 1);
  EXPECT_EQ(h.platformCount, 2);
  EXPECT_EQ(h.textCount, 1);
  EXPECT_EQ(h.warpCount, 1);
  EXPECT_EQ(corners(level.walls[0]), (std::array<int16_t, 4>{300, 60, 320, 150}));
  EXPECT_EQ(corners(level.platforms[0]), (std::array<int16_t, 4>{0, 130, 200, 150}));
  EXPECT_EQ(corners(level.platforms[1]), (std::array<int16_t, 4>{220, 120, 400, 150}));
  const Warp& warp = level.warps[0];
  EXPECT_EQ((std::array{warp.x, warp.y, warp.destX, warp.destY}),
            (std::array<int16_t, 4>{50, 100, 250, 40}));
  EXPECT_EQ(level.texts[0].x, 40);
  EXPECT_EQ(level.texts[0].y, 80);
  EXPECT_EQ(level.texts[0].text, "Warp");
  EXPECT_EQ(level.texts[0].color, 15);

  EXPECT_EQ(formatLevel(level), ExampleLevelBytes);
}

TEST(LevelBytes, LevelWithoutObjectsIsOneHeaderLine) {
  // These bytes also pin the defaults of a new Level: 200 by 75, tiboColor 7, gravity 1, an empty
  // next level name and zero for the rest.
  EXPECT_EQ(formatLevel(Level{}), "200,75,0,0,0,0,7,0,\"\",1,0,0,0,0\r\n");
}

TEST(LevelBytes, OddValuesReadBackUnchanged) {
  Level level;
  LevelHeader& h = level.header;
  h.width = -32768;
  h.height = 32767;
  h.goalX = -5;
  h.nextLevel = "X";
  h.gravity = 1.0 / 3;
  h.wallCount = 1;
  h.platformCount = 1;
  h.warpCount = 1;
  h.textCount = 2;
  level.walls[0] = {300, 150, -20, -60};  // corners in reverse order
  level.platforms[0] = {-1, -2, -3, -4};
  level.warps[0] = {0, -0, 32767, -32768};
  level.texts[0] = {1, 2, "a, b,, c", 20};
  level.texts[1] = {3, 4, "", -1};

  const std::string bytes = formatLevel(level);
  // Corners are written as they stand; putting them in order would give -20,-60,300,150.
  EXPECT_NE(bytes.find("300,150,-20,-60\r\n"), std::string::npos);
  Level back;
  readLevel(bytes, back);
  EXPECT_EQ(formatLevel(back), bytes);
  EXPECT_EQ(back.header.gravity, h.gravity);
  EXPECT_EQ(back.texts[0].text, "a, b,, c");
  EXPECT_EQ(back.walls[0].x2, -20);
  EXPECT_EQ(back.header.width, -32768);
}

TEST(LevelBytes, ItemsMaySpreadOverLinesAndBareLineFeeds) {
  // Only the sequence of items matters to the reader, so a record may break anywhere between items
  // and the last one may end with the bytes. Writing the level again restores the usual layout.
  std::string spread = "400,150,340,100\n20,100,14,1,\"0.lev\"\r\n.5\r\n1,2,1,1\r\n";
  spread += "300,60,320,150,0,130,200,150\n220,120,400,150\r\n  50,100,250,40\n40,80,\"Warp\",15";
  Level level;
  readLevel(spread, level);
  EXPECT_EQ(formatLevel(level), ExampleLevelBytes);
}

TEST(LevelBytes, WarpsAreReadBeforeTexts) {
  Level level;
  readLevel(header("0,0,1,1") + "1,2,3,4\r\n5,6,\"t\",7\r\n", level);
  EXPECT_EQ(level.warps[0].destY, 4);
  EXPECT_EQ(level.texts[0].x, 5);
  EXPECT_EQ(level.texts[0].text, "t");
  // The text body first puts the text where a warp's destination should be.
  EXPECT_EQ(failureNumber([] {
              Level swapped;
              readLevel(header("0,0,1,1") + "5,6,\"t\",7\r\n1,2,3,4\r\n", swapped);
            }),
            files::error_number::TypeMismatch);
}

TEST(LevelBytes, ReadReplacesTheHeaderAndOnlyEntriesUpToEachCount) {
  Level level;
  level.header.nextLevel = "old";
  for (int i = 0; i < MaxObjectsPerKind; ++i) level.walls[i] = {9, 9, 9, 9};
  level.texts[0].text = "kept";
  // Reading into a used Level clears no entries beyond the counts: one wall is read, so walls[1]
  // keeps its 9s, and texts[0] keeps its text. Code that reuses a Level must therefore go by the
  // counts.
  readLevel(header("1,0,-3,0") + "1,2,3,4\r\ntrailing lines are never read\r\n", level);
  EXPECT_EQ(level.header.nextLevel, "x");
  EXPECT_EQ(level.header.textCount, -3);  // a count below zero means no records
  EXPECT_EQ(level.walls[0].x1, 1);
  EXPECT_EQ(level.walls[1].x1, 9);
  EXPECT_EQ(level.texts[0].text, "kept");
}

TEST(LevelBytes, ReadFailures) {
  std::string hundredWalls = header("100,0,0,0");
  for (int i = 0; i < 100; ++i) hundredWalls += "1,1,1,1\r\n";
  Level level;
  readLevel(hundredWalls, level);
  EXPECT_EQ(level.walls[99].x1, 1);

  const struct {
    const char* what;
    std::string bytes;
    int errorNumber;
  } cases[] = {
      {"an empty file", "", files::error_number::InputPastEnd},
      {"a header cut short", "400,150,340,100,20\r\n", files::error_number::InputPastEnd},
      {"fewer lines than the counts promise", header("0,2,0,0") + "1,1,1,1\r\n",
       files::error_number::InputPastEnd},
      {"a text line cut short", header("0,0,1,0") + "1,2,\"t\"\r\n",
       files::error_number::InputPastEnd},
      {"101 walls", header("101,0,0,0"), files::error_number::SubscriptOutOfRange},
      {"101 texts after a short body", header("0,0,101,0"),
       files::error_number::SubscriptOutOfRange},
      {"a word for the width", "wide,75,0,0,0,0,7,0,\"x\",1,0,0,0,0",
       files::error_number::TypeMismatch},
      {"a width above 32767", "40000,75,0,0,0,0,7,0,\"x\",1,0,0,0,0",
       files::error_number::Overflow},
      {"a count of 40000", header("40000,0,0,0"), files::error_number::Overflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(failureNumber([&] {
                Level target;
                readLevel(c.bytes, target);
              }),
              c.errorNumber);
  }
}

// A level of one text: the text and the next level name as given.
Level oneText(const std::string& text, const std::string& nextLevel = "x") {
  Level level;
  level.header.nextLevel = nextLevel;
  // The count makes the text part of the level. Index 0 is the one unsavableObject calls "Text 1".
  level.header.textCount = 1;
  level.texts[0] = {40, 80, text, 15};
  return level;
}

// Strings without a double quote are written quoted, as always; one with a double quote is
// written bare where that reads back, since the reader keeps a double quote inside a bare item.
TEST(LevelBytes, EveryStringIsWrittenInAFormThatReadsBackExactly) {
  const std::string longest(files::LongestString, 'L');
  const struct {
    const char* what;
    std::string text;
    std::string nextLevel;
    std::string bytes;
  } cases[] = {
      {"plain strings", "Warp", "0.lev",
       "200,75,0,0,0,0,7,0,\"0.lev\",1,0,0,1,0\r\n40,80,\"Warp\",15\r\n"},
      {"commas, blanks and a line feed inside quotes", " a, b\n", "",
       "200,75,0,0,0,0,7,0,\"\",1,0,0,1,0\r\n40,80,\" a, b\n\",15\r\n"},
      {"a double quote inside a text", "say \"hi\"", "x",
       "200,75,0,0,0,0,7,0,\"x\",1,0,0,1,0\r\n40,80,say \"hi\",15\r\n"},
      {"a double quote at the end of the next level name", "t", "odd\".lev",
       "200,75,0,0,0,0,7,0,odd\".lev,1,0,0,1,0\r\n40,80,\"t\",15\r\n"},
      {"a lone carriage return and trailing blanks stay", "a\"\r b  ", "x",
       "200,75,0,0,0,0,7,0,\"x\",1,0,0,1,0\r\n40,80,a\"\r b  ,15\r\n"},
      {"the longest string", longest, "x",
       "200,75,0,0,0,0,7,0,\"x\",1,0,0,1,0\r\n40,80,\"" + longest + "\",15\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Level level = oneText(c.text, c.nextLevel);
    EXPECT_FALSE(unsavableObject(level));
    ASSERT_EQ(formatLevel(level), c.bytes);
    Level back;
    readLevel(c.bytes, back);
    EXPECT_EQ(back.texts[0].text, c.text);
    EXPECT_EQ(back.header.nextLevel, c.nextLevel);
  }
}

// Whatever a file holds, the strings it reads as can be written again: bare items with double
// quotes, quoted ones with commas, blanks before an item skipped.
TEST(LevelBytes, EveryLevelThatReadsCanBeWrittenAgain) {
  // The next level name reads as a"b"c without its leading blanks. The blanks around "x" are
  // dropped too, but the carriage return before the last comma stays in its text, since alone it
  // ends no line.
  const std::string bytes =
      "200,75,0,0,0,0,7,0,  a\"b\"c,1,0,0,3,0\r\n"
      "1,2,\"with, comma\",3\r\n"
      "1,2,  \"x\"  ,3\r\n"
      "1,2,it's \"odd\"\r,3\r\n";
  Level level;
  readLevel(bytes, level);
  ASSERT_FALSE(unsavableObject(level));
  Level again;
  readLevel(formatLevel(level), again);
  EXPECT_EQ(again.header.nextLevel, "a\"b\"c");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(again.texts[i].text, level.texts[i].text) << i;
  // The first writing differs from `bytes`, for instance in the skipped blanks, so the second
  // writing is compared with the first.
  EXPECT_EQ(formatLevel(again), formatLevel(level));
}

TEST(LevelBytes, WriterRefusesLevelsThatWouldReadBackWrong) {
  Level tooManyWarps;
  tooManyWarps.header.warpCount = 101;
  Level endlessGravity;
  endlessGravity.header.gravity = INFINITY;
  const std::string tooLong(files::LongestString + 1, 'L');
  const struct {
    const char* what;
    Level level;
    int errorNumber;
    const char* object;  // what unsavableObject names, or null
  } cases[] = {
      {"a double quote and a comma in a text", oneText("say \"hi\", then"),
       files::error_number::IllegalFunctionCall, "Text 1"},
      {"a text that begins with a double quote", oneText("\"hi\" he said"),
       files::error_number::IllegalFunctionCall, "Text 1"},
      {"a double quote after a leading blank", oneText(" \""),
       files::error_number::IllegalFunctionCall, "Text 1"},
      {"a double quote and a line feed in the next level name", oneText("t", "a\"\nb"),
       files::error_number::IllegalFunctionCall, "The next level name"},
      {"a text of 32768 characters", oneText(tooLong), files::error_number::StringTooLong,
       "Text 1"},
      {"a next level name of 32768 characters", oneText("t", tooLong),
       files::error_number::StringTooLong, "The next level name"},
      {"101 warps", tooManyWarps, files::error_number::SubscriptOutOfRange, nullptr},
      {"an infinite gravity", endlessGravity, files::error_number::IllegalFunctionCall, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(failureNumber([&] { formatLevel(c.level); }), c.errorNumber);
    EXPECT_EQ(unsavableObject(c.level).value_or(""), c.object ? c.object : "");
  }

  // Entries above a count are not part of the file, whatever they hold.
  Level unusedQuote;
  unusedQuote.texts[0].text = "\",\"";
  unusedQuote.header.wallCount = -1;
  EXPECT_EQ(formatLevel(unusedQuote), "200,75,0,0,0,0,7,0,\"\",1,-1,0,0,0\r\n");
}

}  // namespace
}  // namespace tibo
