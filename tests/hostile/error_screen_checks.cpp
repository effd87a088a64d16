#include "tests/hostile/error_screen_checks.h"

#include "game/number_text.h"
#include "tests/game/game_harness.h"

namespace tibo::hostile {
namespace {

constexpr int GameScreenWidth = 640;
constexpr int Black = 0;
constexpr int White = 15;

bool showsCentred(const platform::HeadlessBackend& shown, const std::string& text, int y) {
  return game::test::showsText(shown, text, game::centredX(text), y, White);
}

}  // namespace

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

}  // namespace tibo::hostile
