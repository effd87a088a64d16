#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/game_harness.h"
#include "tests/game/screens_checks.h"

namespace tibo::game::test {
namespace {

enum class OnScreen { TitleMenu, ReadMe, ErrorScreen };

// A button as its screen tests it, and what its press leads to.
struct ButtonCase {
  OnScreen screen;
  const char* label;
  int x1, x2, y1, y2;
  // What the last shown picture holds when the button acted: a text at (textX, textY), or
  // "title" for the title menu. Empty for Quit, which ends the program, and for the title menu's
  // buttons, which leave the title frame.
  std::string shownText;
  int textX, textY;
};

const std::string ReadMeHint = "Click on a key below to see its function.";

bool showsTitle(const platform::HeadlessBackend& backend) {
  return backend.shownWidth() == 640 && showsText(backend, "Beta version (.8)", 256, 30, 15);
}

// Holds the left button at (x, y) on the button's screen; answers whether the button acted.
bool actsAt(const ButtonCase& button, int x, int y) {
  GameHarness run;
  run.writeLevel("0.lev", {"640,200,400,0,50,100,14,1,\"x\",1,0,1,0,0", "0,110,600,120"});
  long pointAt = 1;
  if (button.screen == OnScreen::ReadMe) {
    run.backend.mouseAt(1, 320, 115, 1);
    pointAt = 2;
  }
  if (button.screen == OnScreen::ErrorScreen) {
    run.backend.mouseAt(1, 320, 65, 1);  // Load, then a name that names no file
    run.backend.mouseAt(2, 0, 199, 0);
    run.backend.typeAt(2, "nosuch.lev\r");
    pointAt = 6;
  }
  run.backend.mouseAt(pointAt, x, y, 1);
  bool leftTitle = false;
  run.backend.onShow = [&](long frame, const pc::Picture&) {
    if (frame >= pointAt && !showsTitle(run.backend)) leftTitle = true;
  };
  run.run("", pointAt + 4);
  if (!run.endedAtFrameLimit()) return true;
  if (button.screen == OnScreen::TitleMenu) return leftTitle;
  if (!button.shownText.empty()) {
    const bool acted = button.shownText == "title" ? showsTitle(run.backend)
                                                   : showsText(run.backend, button.shownText,
                                                               button.textX, button.textY, 15);
    if (acted) return true;
  }
  const bool onItsScreen = button.screen == OnScreen::ReadMe
                               ? showsCentredText(run.backend, ReadMeHint, 125)
                               : showsCentredText(run.backend, "An error has occured...", 56);
  EXPECT_TRUE(onItsScreen) << "the run never reached the button's screen";
  return false;
}

const std::vector<ButtonCase> Buttons = {
    // The title menu tests the pointer's x less 1: x1 and x2 are those of its table plus 1.
    {OnScreen::TitleMenu, "Play", 291, 351, 45, 54, "", 0, 0},
    {OnScreen::TitleMenu, "Load", 291, 351, 60, 69, "", 0, 0},
    {OnScreen::TitleMenu, "Delay", 291, 351, 75, 84, "", 0, 0},
    {OnScreen::TitleMenu, "Quit", 291, 351, 90, 99, "", 0, 0},
    {OnScreen::TitleMenu, "Read me", 291, 351, 110, 119, "", 0, 0},
    {OnScreen::ReadMe, "/\\", 310, 330, 150, 159, "Jump", 304, 180},
    {OnScreen::ReadMe, "\\/", 310, 330, 162, 171, "Brakes", 300, 180},
    {OnScreen::ReadMe, "<", 291, 307, 162, 171, "Left", 304, 180},
    {OnScreen::ReadMe, ">", 333, 349, 162, 171, "Right", 300, 180},
    {OnScreen::ReadMe, "Esc", 250, 280, 150, 159,
     "Exit to menu (if you click play from the menu, you will start at", 64, 180},
    {OnScreen::ReadMe, "Exit", 600, 639, 180, 189, "title", 0, 0},
    {OnScreen::ErrorScreen, "Quit", 330, 372, 135, 145, "", 0, 0},
    {OnScreen::ErrorScreen, "Reset", 260, 310, 135, 145, "title", 0, 0},
};

TEST(ButtonEdges, EveryButtonActsOnlyStrictlyInsideItsRectangle) {
  for (const ButtonCase& button : Buttons) {
    SCOPED_TRACE(button.label);
    const int midX = (button.x1 + button.x2) / 2;
    const int midY = (button.y1 + button.y2) / 2;
    struct Point {
      int x, y;
      bool acts;
    };
    const Point points[] = {
        {button.x1, midY, false},    {button.x1 + 1, midY, true}, {button.x2 - 1, midY, true},
        {button.x2, midY, false},    {midX, button.y1, false},    {midX, button.y1 + 1, true},
        {midX, button.y2 - 1, true}, {midX, button.y2, false},
    };
    for (const Point& p : points) {
      EXPECT_EQ(actsAt(button, p.x, p.y), p.acts) << "at (" << p.x << ", " << p.y << ")";
    }
  }
}

}  // namespace
}  // namespace tibo::game::test
