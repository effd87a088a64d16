#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/number_text.h"
#include "game/read_me_text.h"
#include "tests/game/game_harness.h"

namespace tibo::game::test {
namespace {

// What each key picture explains while it is held: every text of the table at its place.
struct Explanation {
  std::string text;
  int x, y;
};
// The order matters, since the key cases refer to these entries by index. The Esc explanation
// takes two entries, 4 and 5, because it spans two rows.
const std::vector<Explanation> AllExplanations = {
    {"Jump", 304, 180},
    {"Brakes", 300, 180},
    {"Left", 304, 180},
    {"Right", 300, 180},
    {"Exit to menu (if you click play from the menu, you will start at", 64, 180},
    {"the same level you hit Esc on)", 200, 190},
};

struct KeyCase {
  const char* label;
  int x, y;                   // the pointer, strictly inside the picture
  std::vector<size_t> shown;  // indices into AllExplanations
};

// The title menu's Read me button, tested one pixel left of the pointer.
constexpr int ReadMeX = 320, ReadMeY = 115;

TEST(ReadMe, EachKeyPictureExplainsItsKeyOnlyWhileHeld) {
  const KeyCase cases[] = {
      {"up", 320, 155, {0}},    {"down", 320, 166, {1}},   {"left", 299, 166, {2}},
      {"right", 341, 166, {3}}, {"esc", 265, 155, {4, 5}}, {"nothing", 200, 100, {}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.label);
    GameHarness run;
    run.backend.mouseAt(1, ReadMeX, ReadMeY, 1);
    run.backend.mouseAt(3, c.x, c.y, 1);
    run.backend.mouseAt(4, c.x, c.y, 0);
    std::vector<bool> heldShows(AllExplanations.size()), releasedShows(AllExplanations.size());
    run.backend.onShow = [&](long frame, const pc::Picture&) {
      if (frame != 3 && frame != 4) return;
      for (size_t i = 0; i < AllExplanations.size(); ++i) {
        const Explanation& e = AllExplanations[i];
        (frame == 3 ? heldShows : releasedShows)[i] = showsText(run.backend, e.text, e.x, e.y, 15);
      }
    };
    run.run("", 6);
    for (size_t i = 0; i < AllExplanations.size(); ++i) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
      EXPECT_EQ(heldShows[i], expected) << AllExplanations[i].text;
      EXPECT_FALSE(releasedShows[i]) << AllExplanations[i].text;
    }
  }
}

TEST(ReadMe, ShowsTitleVersionCreditStoryAndHint) {
  GameHarness run;
  run.backend.mouseAt(1, ReadMeX, ReadMeY, 1);
  // Releases the button and parks the pointer in the bottom-left corner, away from the texts
  // compared.
  run.backend.mouseAt(2, 0, 199, 0);
  run.run("", 4);
  EXPECT_TRUE(showsText(run.backend, "Tibo II", 290, 7, 15));
  EXPECT_TRUE(showsText(run.backend, "Version 0.8", 274, 22, 9));
  EXPECT_TRUE(showsText(run.backend, "by ardel", 286, 37, 15));
  const std::string hint = "Click on a key below to see its function.";
  EXPECT_TRUE(showsText(run.backend, hint, centredX(hint), 125, 15));
  // Rows are 10 pixels apart from y 50, so the seventh line lands at 110, above the hint at 125.
  for (size_t row = 0; row < StoryLines.size(); ++row) {
    EXPECT_TRUE(showsText(run.backend, StoryLines[row], centredX(StoryLines[row]),
                          50 + 10 * static_cast<int>(row), 15))
        << StoryLines[row];
  }
}

TEST(ReadMe, ExitGoesBackToTheTitleWhichGoesOnWhereItStopped) {
  GameHarness run;
  run.backend.mouseAt(2, ReadMeX, ReadMeY, 1);
  run.backend.mouseAt(3, 0, 0, 0);
  run.backend.mouseAt(6, 620, 185, 1);  // Exit, at the screen's right edge
  run.backend.mouseAt(7, 0, 0, 0);
  std::vector<int> bounceY;
  run.backend.onShow = [&](long, const pc::Picture&) {
    bounceY.push_back(run.game.state.titleBounce.bounceY);
  };
  EXPECT_EQ(run.run("", 10), 0);
  // Title pictures 0 and 1, the press (a step, no picture), read-me pictures 2..5, then the title.
  EXPECT_EQ(bounceY, (std::vector<int>{1, 2, 3, 3, 3, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace tibo::game::test
