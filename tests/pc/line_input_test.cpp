#include <gtest/gtest.h>

#include <variant>

#include "pc/backend.h"
#include "tests/support/machine_rig.h"

namespace tibo::pc {
namespace {

// A machine showing the prompt screen, with keys typed one a frame from frame 0 on.
struct PromptRig {
  explicit PromptRig(std::string_view typed) {
    machine.setPromptScreen();
    long frame = 0;
    for (char c : typed) backend.keyAt(frame++, std::string(1, c));
    backend.setFrameLimit(frame + 50);
  }
  int redoCount() const {
    int count = 0;
    for (int row = 1; row <= PromptRows; ++row) {
      if (machine.textRow(row).starts_with("Redo from start")) ++count;
    }
    return count;
  }
  platform::HeadlessBackend backend;
  Machine machine{backend};
};

TEST(LineInput, IntegerAnswers) {
  struct Case {
    std::string_view typed;
    int16_t value;
    int redos;
  };
  // Each \r ends one line, so a case with redos holds the refused lines followed by the accepted
  // one. For "abc\r,\r9\r" the word and the lone comma are refused and 9 is returned after two
  // redos. In the last case the second line is empty and gives 0.
  const Case cases[] = {
      {"42\r", 42, 0},
      {"\r", 0, 0},
      {"  -17  \r", -17, 0},
      {"32767\r", 32767, 0},
      {"32768\r-32768\r", -32768, 1},
      {"1,2\r3\r", 3, 1},
      {"12abc\r7\r", 7, 1},
      {"abc\r,\r9\r", 9, 2},
      {"1e2\r", 100, 0},
      {"2.5\r", 2, 0},
      {"1D3\r", 1000, 0},
      {"\"5\"\r6\r", 6, 1},
      {"99999\r\r", 0, 1},
  };
  for (const Case& c : cases) {
    PromptRig rig(c.typed);
    EXPECT_EQ(rig.machine.inputInteger("Enter gravity:"), c.value) << c.typed;
    EXPECT_EQ(rig.redoCount(), c.redos) << c.typed;
  }
}

// A question that promises a default gives it for an empty or blank answer and takes every typed
// number as typed, 0 and negatives too; what it refuses it refuses like any integer question.
TEST(LineInput, IntegerAnswersWithADefault) {
  struct Case {
    std::string_view typed;
    int16_t value;
    int redos;
  };
  // The default stands for a blank line, not for a refused one: after 99999 is refused, the typed
  // 0 is returned as 0. A pair of quotes with nothing between them is not blank, so it is refused.
  const Case cases[] = {
      {"\r", 25, 0},     {"   \r", 25, 0},     {"0\r", 0, 0},
      {"-3\r", -3, 0},   {" 40 \r", 40, 0},    {"abc\r\r", 25, 1},
      {"1,\r\r", 25, 1}, {"99999\r0\r", 0, 1}, {"\"\"\r\r", 25, 1},
  };
  for (const Case& c : cases) {
    PromptRig rig(c.typed);
    EXPECT_EQ(rig.machine.inputIntegerWithDefault("Enter:", 25), c.value) << c.typed;
    EXPECT_EQ(rig.redoCount(), c.redos) << c.typed;
  }
}

TEST(LineInput, NumberAndTextAnswers) {
  struct Case {
    std::string_view typed;
    std::variant<double, std::string> value;
    int redos;
  };
  // The type of the expected value picks the question, which is why a bare Enter appears twice,
  // once as 0.0 and once as "". Backspace removes the last character and does nothing on an empty
  // line. Escape, tab and the 0x7F character are ignored, so they neither clear nor shorten the
  // line.
  const Case cases[] = {
      {"3.25\r", 3.25, 0},
      {"\r", 0.0, 0},
      {"-1.5E-3\r", -0.0015, 0},
      {"1e999\r2\r", 2.0, 1},
      {"hello\r", std::string("hello"), 0},
      {"  padded  \r", std::string("padded"), 0},
      {"\"a, b \"\r", std::string("a, b "), 0},
      {"a,b\rok\r", std::string("ok"), 1},
      {"\"q\" x\rok\r", std::string("ok"), 1},
      {"\r", std::string(""), 0},
      {"\"open, quote\r", std::string("open, quote"), 0},
      {"abc\b\bX\r", std::string("aX"), 0},
      {"\b\bhi\r", std::string("hi"), 0},
      {"a\x1b\tb\x7f\r", std::string("ab"), 0},
  };
  for (const Case& c : cases) {
    PromptRig rig(c.typed);
    if (std::holds_alternative<double>(c.value)) {
      EXPECT_EQ(rig.machine.inputNumber("Enter:"), std::get<double>(c.value)) << c.typed;
    } else {
      EXPECT_EQ(rig.machine.inputText("Enter text:"), std::get<std::string>(c.value)) << c.typed;
    }
    EXPECT_EQ(rig.redoCount(), c.redos) << c.typed;
  }
}

TEST(LineInput, PromptAsGivenThenTheEchoAndRedoOnTheNextLine) {
  PromptRig rig("1,2\r5\r");
  EXPECT_EQ(rig.machine.inputInteger("Enter color:"), 5);
  // The prompt's 12 characters, the 3 typed ones and 25 blanks make up a full row of 40, so
  // nothing is added between prompt and answer.
  EXPECT_EQ(rig.machine.textRow(1), (std::string("Enter color:1,2") + std::string(25, ' ')));
  EXPECT_TRUE(rig.machine.textRow(2).starts_with("Redo from start "));
  EXPECT_TRUE(rig.machine.textRow(3).starts_with("Enter color:5 "));
  EXPECT_EQ(rig.machine.cursorRow(), 4);
  EXPECT_EQ(rig.machine.cursorColumn(), 1);
}

TEST(LineInput, AcceptCanRefuseAWellFormedItem) {
  PromptRig rig("20\r-1\r5\r");
  // Both 20 and -1 are valid integers; it is the given condition that refuses them, with the same
  // redo message as for a malformed line.
  EXPECT_EQ(rig.machine.inputInteger("Enter color:", [](int16_t v) { return v >= 0 && v <= 15; }),
            5);
  EXPECT_EQ(rig.redoCount(), 2);
  PromptRig text("x\rlevel.lev\r");
  EXPECT_EQ(text.machine.inputText("Enter filename:",
                                   [](const std::string& name) { return name.size() > 1; }),
            "level.lev");
  EXPECT_EQ(text.redoCount(), 1);
}

TEST(LineInput, ExtendedKeysAreIgnoredAndTheLineIsLimited) {
  PromptRig rig("");
  rig.backend.typeAt(0, "a");
  // These keys arrive between the two letters, so a trace of them in the line would show in the
  // answer.
  rig.backend.keyAt(1, KeyUp);
  rig.backend.keyAt(1, KeyLeft);
  rig.backend.typeAt(2, "b\r");
  EXPECT_EQ(rig.machine.inputText("Enter text:"), "ab");

  PromptRig longLine(std::string(300, 'w') + "\r");
  // Characters past the 255th are dropped without a redo, and Enter still ends the line.
  EXPECT_EQ(longLine.machine.inputText("Enter text:"), std::string(255, 'w'));
  // The echo wrapped over the rows and the screen scrolled no further than it had to.
  EXPECT_EQ(longLine.machine.textRow(1), "Enter text:" + std::string(29, 'w'));
}

TEST(LineInput, ShowsACursorAndOnePicturePerStep) {
  PromptRig rig("ab\r");
  std::vector<uint8_t> firstPicture;
  rig.backend.onShow = [&](long frame, const Picture& picture) {
    // Copies the pixels during the call, because the later picture no longer shows the cursor in
    // this place.
    if (frame == 0) firstPicture.assign(picture.pixels, picture.pixels + 320 * 200);
    EXPECT_EQ(picture.width, PromptWidth);
  };
  EXPECT_EQ(rig.machine.inputText("Enter:"), "ab");
  // "Enter:" fills six cells; the cursor underlines the seventh.
  ASSERT_EQ(firstPicture.size(), 320u * 200u);
  // Cells are 8 pixels wide, so six cells cover x = 0 to 47 and the cursor takes 48 to 55. Row 7
  // is the lowest pixel row of the first text row.
  for (int x = 48; x < 56; ++x) EXPECT_EQ(firstPicture[7 * 320 + x], 7) << x;
  EXPECT_EQ(firstPicture[7 * 320 + 47], 0);
  // Frame 1's keys arrive with picture 0, Enter (frame 2) with picture 1.
  EXPECT_EQ(rig.backend.framesShown(), 2);
  EXPECT_NEAR(rig.backend.virtualTime(), 1.0 / 60 + 0.001, 1e-9);
}

TEST(LineInput, FrameLimitEndsAWaitingQuestion) {
  PromptRig rig("");
  // Replaces the limit set by the constructor. The second argument comes back as the status of
  // ProgramEnd.
  rig.backend.setFrameLimit(5, 3);
  try {
    rig.machine.inputInteger("Enter:");
    FAIL() << "the question must end with the run";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 3);
  }
  EXPECT_EQ(rig.backend.framesShown(), 5);
}

}  // namespace
}  // namespace tibo::pc
