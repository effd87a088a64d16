#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "files/failure.h"
#include "pc/keyboard.h"
#include "platform/demo/demo.h"
#include "tests/support/temporary_directory.h"

namespace tibo::platform {
namespace {

TEST(DemoFormat, HandWrittenDemoReadsAsMeant) {
  const char* text =
      "# level 0, the first steps\n"
      "\n"
      "0 mouse 320 94\n"
      "120 key right   # run\n"
      "121 keys \"GRAVY\" enter\n"
      "121 key up\n"
      "121.1 key left    # the frame's second poll\n"
      "130 mouse 320 94 left right\n"
      "130.2 mouse 320 94\n"
      "131 key \"#\" \"\\\"\" space scan:3B\r\n"
      "  140   end\n";
  Demo demo = parseDemo(text);

  ASSERT_EQ(demo.frames.size(), 7u);
  EXPECT_EQ(demo.frames.at({121, 1}).keys, std::vector<std::string>{pc::KeyLeft});
  EXPECT_EQ(demo.frames.at({130, 2}).pointer.buttons, 0) << "released within frame 130";
  EXPECT_TRUE(demo.frames.at(0).movesPointer);
  EXPECT_EQ(demo.frames.at(0).pointer.buttons, 0);
  EXPECT_EQ(demo.frames.at(120).keys, std::vector<std::string>{pc::KeyRight});
  EXPECT_EQ(demo.frames.at(121).keys,
            (std::vector<std::string>{"G", "R", "A", "V", "Y", pc::KeyEnter, pc::KeyUp}));
  const DemoFrame& click = demo.frames.at(130);
  EXPECT_TRUE(click.movesPointer);
  EXPECT_EQ(click.pointer.x, 320);
  EXPECT_EQ(click.pointer.y, 94);
  EXPECT_EQ(click.pointer.buttons, 3);
  EXPECT_TRUE(click.keys.empty());
  EXPECT_EQ(demo.frames.at(131).keys,
            (std::vector<std::string>{"#", "\"", " ", std::string("\0;", 2)}));
  EXPECT_EQ(demo.endFrame, 140);
}

TEST(DemoFormat, EveryKindOfInputSurvivesARoundTrip) {
  Demo demo;
  const std::string keys[] = {pc::KeyLeft,
                              pc::KeyRight,
                              pc::KeyUp,
                              pc::KeyDown,
                              pc::KeyEsc,
                              pc::KeyEnter,
                              pc::KeyBackspace,
                              "\t",
                              " ",
                              "a",
                              "\"",
                              "\\",
                              "#",
                              "\x01",
                              "\x7f",
                              "\xe9",
                              std::string("\0G", 2),
                              std::string("\0\0", 2)};
  long frame = 0;
  for (const std::string& key : keys) demo.addKey(frame++, key);
  // Several keys in one frame, mixing plain characters with named ones.
  for (const char* key : {"G", "R", "\r", "A", "\"", "V"}) demo.addKey(40, key);
  demo.setPointer(0, {0, 0, 0});
  demo.setPointer(40, {639, 199, 7});
  demo.setPointer(41, {17, 3, 4});
  // Input at later polls of a frame, the pointer pressed and let go within one frame.
  demo.addKey({41, 1}, pc::KeyUp);
  demo.setPointer({41, 1}, {17, 3, 1});
  demo.setPointer({41, 12}, {17, 3, 0});
  // Wheel turns, up and to the left as well, alone at a moment or beside other input.
  demo.addWheel(42, {3, 0});
  demo.addWheel({42, 2}, {-1, -2});
  demo.addWheel(40, {0, 1});
  demo.endFrame = 50;

  std::string text = formatDemo(demo);
  EXPECT_EQ(parseDemo(text), demo) << text;
  // The text is what a person would write.
  EXPECT_NE(text.find("1 key right\n"), std::string::npos) << text;
  EXPECT_NE(text.find("40 keys \"GR\" enter \"A\\\"V\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("40 mouse 639 199 left right middle\n"), std::string::npos) << text;
  EXPECT_NE(text.find("16 key scan:47\n"), std::string::npos) << text;
  EXPECT_NE(text.find("41.1 key up\n41.1 mouse 17 3 left\n41.12 mouse 17 3\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("42 wheel 3 0\n42.2 wheel -1 -2\n"), std::string::npos) << text;
}

// Turns that add up to nothing give nothing, so the demo written back is the demo read (the fuzzer
// found "12 wheel 0 0" coming back as no line at all).
TEST(DemoFormat, WheelTurnsThatAddUpToNothingAreNoInput) {
  // The first text has a zero turn, the second has 1 and -1, which cancel at one moment. Neither
  // may leave an empty entry behind, because the writer would have no line for it and the two
  // demos would differ.
  for (const char* text : {"12 wheel 0 0\n", "12 wheel 1 0\n12 wheel -1 0\n"}) {
    const Demo demo = parseDemo(text);
    EXPECT_TRUE(demo.frames.empty()) << text;
    EXPECT_EQ(parseDemo(formatDemo(demo)), demo) << text;
  }
  // Here a key shares the moment, so the entry has to stay when its turns cancel to 2 - 2 = 0.
  const Demo kept = parseDemo("12 key up\n12 wheel 2 0\n12 wheel -2 0\n");
  ASSERT_EQ(kept.frames.size(), 1u);
  EXPECT_EQ(parseDemo(formatDemo(kept)), kept);
}

TEST(DemoFormat, BadLinesNameTheirLineNumber) {
  struct Case {
    const char* text;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"10 key rihgt\n", 1, "unknown key 'rihgt'"},
      {"# fine\n10 key right\nkey left\n", 3, "frame number"},
      {"10 jump\n", 1, "unknown command 'jump'"},
      {"10\n", 1, "followed by"},
      {"-4 key up\n", 1, "frame number"},
      {"20 key up\n10 key up\n", 2, "comes after frame 20"},
      {"10 key\n", 1, "at least one key"},
      {"10 keys \"GRAVY\n", 1, "no closing"},
      {"10 keys \"\"\n", 1, "empty quoted"},
      {"10 keys \"a\\qb\"\n", 1, "unknown escape"},
      {"10 mouse 5\n", 1, "needs x and y"},
      {"10 mouse 640 0\n", 1, "outside"},
      {"10 mouse 0 200\n", 1, "outside"},
      {"10 mouse -1 0\n", 1, "outside"},
      {"10 mouse 5 5 lft\n", 1, "unknown mouse button 'lft'"},
      {"10 key scan:G1\n", 1, "unknown key"},
      {"10 end now\n", 1, "nothing after"},
      {"10 wheel 1\n", 1, "wheel needs the notches down and right"},
      {"10 wheel 1 0 left\n", 1, "wheel needs"},
      {"10 wheel down 1\n", 1, "wheel needs"},
      {"10 wheel \"1\" 0\n", 1, "wheel needs"},
      {"10 wheel 0 1001\n", 1, "outside -1000..1000"},
      {"10 wheel 600 0\n10 wheel 600 0\n", 2, "at one moment outside -1000..1000"},
      {"10 end\n\n12 key up\n", 3, "after the end"},
      {"10.x key up\n", 1, "frame number"},
      {"10. key up\n", 1, "frame number"},
      {".1 key up\n", 1, "frame number"},
      {"10.-1 key up\n", 1, "frame number"},
      {"10.2 key up\n10.1 key up\n", 2, "frame 10.1 comes after frame 10.2"},
      {"10.1 key up\n10 key up\n", 2, "comes after frame 10.1"},
      {"10.1 end\n", 1, "without a poll"},
      {"11 key up\n10 end\n", 2, "comes after frame 11"},
      // More than the keyboard buffer holds, in one line or gathered from several.
      {"10 keys \"ABCDEFGHIJKLMNOP\"\n", 1, "16 keys at frame 10: the keyboard buffer holds 15"},
      {"3 keys \"ABCDEFGH\"\n3 keys \"IJKLMNO\" enter\n", 2, "16 keys at frame 3"},
      {"7.2 keys \"ABCDEFGHIJKLMNO\" up\n", 1, "16 keys at frame 7.2"},
  };
  for (const Case& c : cases) {
    try {
      parseDemo(c.text);
      ADD_FAILURE() << "parsed: " << c.text;
    } catch (const DemoSyntaxError& error) {
      EXPECT_EQ(error.line(), c.line) << c.text;
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
          << c.text << " -> " << error.what();
    }
  }
}

// Fifteen keys fill the buffer and are all kept; the next poll may bring fifteen more. The end may
// share the frame of the last input, since it comes before that frame's picture.
TEST(DemoFormat, AMomentTakesAsManyKeysAsTheBufferHolds) {
  // The lines bring 14 + 1, 15 and 8 + 7 keys. The end at 11 is accepted although 11.3 came before
  // it, since it is compared by frame and not by poll.
  Demo demo = parseDemo(
      "10 keys \"ABCDEFGHIJKLMN\" enter\n"
      "10.1 keys \"ABCDEFGHIJKLMNO\"\n"
      "11 keys \"ABCDEFGH\"\n"
      "11 keys \"IJKLMNO\"\n"
      "11.3 key up\n"
      "11 end\n");
  EXPECT_EQ(demo.frames.at(10).keys.size(), 15u);
  EXPECT_EQ(demo.frames.at({10, 1}).keys.size(), 15u);
  EXPECT_EQ(demo.frames.at(11).keys.size(), 15u);
  EXPECT_EQ(demo.endFrame, 11);
  EXPECT_EQ(parseDemo(formatDemo(demo)), demo);
}

// A line may hold 1000 characters, whatever they are; a longer one is refused without being
// quoted back.
TEST(DemoFormat, LinesHoldAtMost1000Characters) {
  const std::string input = "2 key up  # ";
  // The start is 12 characters long, so 988 x's fill the line up to 1000. They stand in a comment,
  // which shows that comments count towards the length too.
  const std::string longest = input + std::string(LongestDemoLine - input.size(), 'x');
  EXPECT_EQ(parseDemo("1 key left\n" + longest + "\n").frames.size(), 2u);
  // One character too many, a carriage return that counts like any other character, and a line of
  // 1048576 digits.
  for (const std::string& tooLong : {longest + "x", longest + "\r", std::string(1 << 20, '1')}) {
    try {
      parseDemo("1 key left\n" + tooLong + "\n");
      ADD_FAILURE() << "a line of " << tooLong.size() << " characters parsed";
    } catch (const DemoSyntaxError& error) {
      EXPECT_EQ(error.line(), 2);
      // The whole message is compared, which proves that none of the long line is repeated in it.
      EXPECT_EQ(std::string(error.what()), "a line of " + std::to_string(tooLong.size()) +
                                               " characters, more than the 1000 a line may have");
    }
  }
}

TEST(DemoFormat, FilesCarryTheirNameIntoErrors) {
  test_support::TemporaryDirectory dir;
  std::string good = (dir.path() / "good.demo").string();
  std::string bad = (dir.path() / "bad.demo").string();

  Demo demo;
  demo.addKey(3, pc::KeyUp);
  demo.endFrame = 9;
  writeDemoFile(good, demo);
  EXPECT_EQ(readDemoFile(good), demo);

  std::ofstream(bad) << "1 key up\n2 key sideways\n";
  try {
    readDemoFile(bad);
    ADD_FAILURE() << "bad demo parsed";
  } catch (const DemoSyntaxError& error) {
    EXPECT_EQ(error.line(), 2);
    EXPECT_EQ(std::string(error.what()).rfind(bad + ":2: unknown key", 0), 0u) << error.what();
  }
  EXPECT_THROW(readDemoFile((dir.path() / "missing.demo").string()), files::Failure);
}

}  // namespace
}  // namespace tibo::platform
