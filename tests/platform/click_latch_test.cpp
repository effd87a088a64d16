#include "platform/click_latch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tibo::platform {
namespace {

// Steps: "+N" presses the buttons N, "-N" releases them, "s" shows a picture, "f" loses the
// focus, "r" reads the buttons.
std::vector<int> run(const std::string& steps) {
  ClickLatch latch;
  std::vector<int> readings;
  std::istringstream in(steps);
  std::string step;
  while (in >> step) {
    // The sign is cut off before the conversion; otherwise "-1" would release the button value -1.
    if (step[0] == '+') latch.press(std::stoi(step.substr(1)));
    if (step[0] == '-') latch.release(std::stoi(step.substr(1)));
    if (step == "s") latch.pictureShown();
    if (step == "f") latch.releaseAll();
    if (step == "r") readings.push_back(latch.read());
  }
  return readings;
}

struct LatchCase {
  const char* what;
  const char* steps;
  std::vector<int> readings;
};

TEST(ClickLatch, ReadsHeldButtonsAndClicksShorterThanAFrameOnce) {
  // Buttons are added as 1, 2 and 4, so 5 means buttons 1 and 4. In "+2 -2 s +1 -1 s r" the second
  // click does not restart the count, so both are gone after the second picture. Losing the focus
  // ends held buttons but leaves an unread click to be read.
  const LatchCase cases[] = {
      {"nothing pressed", "r s r", {0, 0}},
      {"held until released", "+1 r s s r -1 r", {1, 1, 0}},
      {"buttons add up", "+1 +2 +4 r -1 -4 r", {7, 2}},
      {"a click between readings is read once", "+1 -1 r r", {1, 0}},
      {"two clicks of different buttons", "+1 -1 +4 -4 r r", {5, 0}},
      {"a click still there one picture later", "+2 -2 s r", {2}},
      {"forgotten by the second picture", "+2 -2 s s r", {0}},
      {"the pictures count from the first unread press", "+2 -2 s +1 -1 s r", {0}},
      {"a reading starts the count again", "+2 -2 s r +1 -1 s r", {2, 1}},
      {"pictures before a press do not count", "s s s +1 -1 s r", {1}},
      {"losing the focus lets held buttons go", "+1 r f r", {1, 0}},
      {"a click before the focus is lost is still read", "+1 -1 f r", {1}},
      {"a button held while a picture is forgotten", "+1 s s r -1 r", {1, 0}},
  };
  for (const LatchCase& c : cases) EXPECT_EQ(run(c.steps), c.readings) << c.what;
}

}  // namespace
}  // namespace tibo::platform
