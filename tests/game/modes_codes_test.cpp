#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/hidden_modes.h"
#include "level/level.h"
#include "pc/keyboard.h"

namespace tibo::game {
namespace {

// Member pointers tie a code to its own flag and step counter, so one loop can check every mode.
struct CodeCase {
  std::string code;
  int16_t GameState::*mode;
  int16_t GameState::*step;
};

const std::vector<CodeCase> Codes = {
    {"GRAVYTRAINZ", &GameState::supertiboMode, &GameState::supertiboStep},
    {"RAINBOW", &GameState::randomColourMode, &GameState::randomColourStep},
    {"MONOTONE", &GameState::whiteTiboMode, &GameState::whiteTiboStep},
    {"NODEATH", &GameState::godMode, &GameState::godStep},
};

void typeKeys(GameState& state, Level& level, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) runCodeMachines(state, level, key);
}

// The code's letters with steering, lower-case and wrong letters typed between them.
std::vector<std::string> withNoiseBetween(const std::string& code) {
  std::vector<std::string> keys;
  for (char letter : code) {
    keys.push_back(pc::KeyRight);
    keys.push_back(std::string(1, static_cast<char>(letter - 'A' + 'a')));
    keys.push_back("Q");
    keys.push_back("");
    keys.push_back(std::string(1, letter));
  }
  return keys;
}

std::vector<std::string> letters(const std::string& code) {
  std::vector<std::string> keys;
  for (char letter : code) keys.push_back(std::string(1, letter));
  return keys;
}

TEST(CodeMachines, CodeTypedAmongOtherKeysTogglesOnlyItsMode) {
  for (const CodeCase& typed : Codes) {
    SCOPED_TRACE(typed.code);
    GameState state;
    Level level;
    typeKeys(state, level, withNoiseBetween(typed.code));
    for (const CodeCase& other : Codes) {
      // Both loops walk Codes by reference, so equal addresses mean the same entry.
      EXPECT_EQ(state.*other.mode, &other == &typed ? 1 : 0) << other.code;
    }
    // Completing a code rewinds its own counter, so the second typing can start from the first
    // letter. Other counters may stay part-way: GRAVYTRAINZ also holds the R, A, I, N of RAINBOW
    // in order.
    EXPECT_EQ(state.*typed.step, 0);

    typeKeys(state, level, withNoiseBetween(typed.code));
    for (const CodeCase& other : Codes) EXPECT_EQ(state.*other.mode, 0) << other.code;
  }
}

TEST(CodeMachines, LowerCaseAndExtendedKeysNeverAdvance) {
  GameState state;
  Level level;
  // The explicit length keeps the leading zero byte, which would otherwise end the string. The
  // second byte is the G that starts GRAVYTRAINZ, so matching on that byte alone would advance a
  // counter.
  typeKeys(state, level, {"g", "r", "a", std::string("\0G", 2), "n", "o"});
  for (const CodeCase& code : Codes) EXPECT_EQ(state.*code.step, 0) << code.code;
}

TEST(CodeMachines, OneKeyAdvancesEveryMachineWhoseNextLetterItIs) {
  GameState state;
  Level level;
  // "R" is the second letter of GRAVYTRAINZ and the first of RAINBOW; "A" the next of both.
  typeKeys(state, level, {"G", "R", "A"});
  EXPECT_EQ(state.supertiboStep, 3);
  EXPECT_EQ(state.randomColourStep, 2);
  // "O" advances MONOTONE only after "M"; NODEATH needs "N" first.
  typeKeys(state, level, {"M", "O", "N", "O"});
  EXPECT_EQ(state.whiteTiboStep, 4);
  EXPECT_EQ(state.godStep, 2);
}

TEST(CodeMachines, SupertiboKeysOnlyActInSupertiboMode) {
  GameState state;
  Level level;
  typeKeys(state, level, {"+", ">", "w"});
  EXPECT_EQ(level.header.gravity, 1.0);
  EXPECT_EQ(state.speedBonus, 0);
  EXPECT_EQ(state.noClipping, 0);

  typeKeys(state, level, letters("GRAVYTRAINZ"));
  ASSERT_EQ(state.supertiboMode, 1);
  typeKeys(state, level, {"<", ",", "<", ">", ".", "w"});
  EXPECT_EQ(state.speedBonus, -1);
  EXPECT_EQ(state.noClipping, 1);
  typeKeys(state, level, {"W"});
  EXPECT_EQ(state.noClipping, 0);
  // Switched on again so that the flag is 1 when the mode is left below.
  typeKeys(state, level, {"w"});

  // No clipping stays on once Supertibo mode is switched off, and "w" no longer changes it.
  typeKeys(state, level, letters("GRAVYTRAINZ"));
  ASSERT_EQ(state.supertiboMode, 0);
  typeKeys(state, level, {"w", "<"});
  EXPECT_EQ(state.noClipping, 1);
  EXPECT_EQ(state.speedBonus, -1);
}

TEST(CodeMachines, GravityStepIsTheSinglePrecisionTenthAddedInDouble) {
  GameState state;
  Level level;
  typeKeys(state, level, letters("GRAVYTRAINZ"));
  typeKeys(state, level, {"+", "+", "+", "+", "+"});
  double expected = 1.0;
  // 0.1f widened to double is slightly more than 0.1, so steps of a plain double 0.1 would fail
  // the exact comparison. Repeating the additions also reproduces their rounding.
  for (int i = 0; i < 5; ++i) expected += static_cast<double>(0.1f);
  EXPECT_EQ(level.header.gravity, expected);
  typeKeys(state, level, {"-", "-"});
  // Adding five times and subtracting twice may round differently from one multiplication, hence
  // the tolerant comparison.
  EXPECT_DOUBLE_EQ(level.header.gravity, 1.0 + 3 * static_cast<double>(0.1f));
}

TEST(GodFloor, HoldsTiboOnTheLineAndJumpsFromItWithMinusTwenty) {
  struct Case {
    int16_t godMode;
    int16_t tiboY;
    std::string key;
    int16_t wantY;
    int16_t wantSpeedY;
  };
  // Level height 200: the floor line is 190.
  const Case cases[] = {
      {1, 195, "", 190, 10},        {1, 190, pc::KeyUp, 190, -20}, {1, 250, pc::KeyUp, 190, -20},
      {1, 189, pc::KeyUp, 189, 10}, {0, 250, pc::KeyUp, 250, 10},  {1, 195, pc::KeyDown, 190, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "god " << c.godMode << " y " << c.tiboY);
    GameState state;
    Level level;
    level.header.height = 200;
    level.header.gravity = 3;  // the floor jump does not depend on gravity
    state.godMode = c.godMode;
    state.tiboY = c.tiboY;
    state.speedY = 10;
    state.jumpUsed = 1;
    godFloor(state, level, c.key);
    EXPECT_EQ(state.tiboY, c.wantY);
    EXPECT_EQ(state.speedY, c.wantSpeedY);
    EXPECT_EQ(state.jumpUsed, 1);
  }
}

}  // namespace
}  // namespace tibo::game
