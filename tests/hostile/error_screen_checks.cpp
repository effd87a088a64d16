#include "tests/hostile/error_screen_checks.h"

#include "game/number_text.h"
#include "pc/machine.h"
#include "tests/game/game_harness.h"

namespace tibo::hostile {
namespace {

constexpr int GameScreenWidth = 640;
constexpr int PromptScreenWidth = 320;
constexpr int PromptRowHeight = 8;
constexpr int Black = 0;
constexpr int White = 15;

bool showsCentred(const platform::HeadlessBackend& shown, const std::string& text, int y) {
  return game::test::showsText(shown, text, game::centredX(text), y, White);
}

}  // namespace

// Only 53 has wording of its own; 75 gives "Unknown error: " and the number as the game writes it.
std::string errorLine(int number) {
  return number == 53 ? "File could not be found." : "Unknown error: " + game::numberText(number);
}

::testing::AssertionResult showsErrorScreen(const platform::HeadlessBackend& shown, int number) {
  if (shown.shownWidth() != GameScreenWidth) {
    return ::testing::AssertionFailure()
           << "the picture is " << shown.shownWidth() << " wide, not the game screen";
  }
  if (shown.shownBackground() != Black) {
    return ::testing::AssertionFailure() << "colour 0 shows as colour " << shown.shownBackground();
  }
  if (!showsCentred(shown, "An error has occured...", 56)) {
    return ::testing::AssertionFailure() << "no \"An error has occured...\"";
  }
  if (!showsCentred(shown, errorLine(number), 65)) {
    return ::testing::AssertionFailure() << "no \"" << errorLine(number) << "\"";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult showsPromptLines(const platform::HeadlessBackend& shown,
                                            const std::vector<std::string>& lines) {
  if (shown.shownWidth() != PromptScreenWidth) {
    return ::testing::AssertionFailure()
           << "the picture is " << shown.shownWidth() << " wide, not the prompt screen";
  }
  platform::HeadlessBackend expected;
  pc::Machine machine(expected);
  machine.setPromptScreen();
  for (const std::string& line : lines) machine.print(line);
  machine.present();
  for (int y = 0; y < PromptRowHeight * static_cast<int>(lines.size()); ++y) {
    for (int x = 0; x < PromptScreenWidth; ++x) {
      if (shown.shownPixel(x, y) != expected.shownPixel(x, y)) {
        return ::testing::AssertionFailure()
               << "row " << y / PromptRowHeight + 1 << " differs at (" << x << ", " << y
               << ") from \"" << lines[y / PromptRowHeight] << "\"";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tibo::hostile
