#include <gtest/gtest.h>

#include "platform/typematic.h"

namespace tibo::platform {
namespace {

constexpr int NoLimit = 1000;

TEST(Typematic, FirstRepeatAfterHalfASecondThenAbout11ASecond) {
  Typematic typematic;
  typematic.press(4, "a", 10.0);
  EXPECT_EQ(typematic.repeatsDue(10.49, NoLimit), 0);
  EXPECT_EQ(typematic.repeatsDue(10.501, NoLimit), 1);
  EXPECT_EQ(typematic.repeatsDue(10.55, NoLimit), 0);
  EXPECT_EQ(typematic.repeatsDue(10.593, NoLimit), 1);
  // A second after the first repeat ten more have come (10.9 a second), one of them counted.
  EXPECT_EQ(typematic.repeatsDue(11.501, NoLimit), 9);
  EXPECT_EQ(typematic.key(), "a");
}

TEST(Typematic, IrregularCallsKeepTheSameCount) {
  Typematic everyFrame;
  Typematic rarely;
  everyFrame.press(4, "x", 0);
  rarely.press(4, "x", 0);
  int frequent = 0;
  for (int frame = 0; frame <= 300; ++frame)
    frequent += everyFrame.repeatsDue(frame / 60.0, NoLimit);
  int seldom = rarely.repeatsDue(2.5, NoLimit) + rarely.repeatsDue(5.0, NoLimit);
  EXPECT_EQ(frequent, seldom);
  EXPECT_EQ(seldom, 50);  // 4.5 s of repeats at 10.9 a second, and the first
}

TEST(Typematic, OnlyTheLastKeyPressedRepeats) {
  Typematic typematic;
  typematic.press(1, "a", 0);
  typematic.press(2, "b", 0.3);
  EXPECT_EQ(typematic.repeatsDue(0.79, NoLimit), 0);  // b's delay counts from its own press
  EXPECT_EQ(typematic.repeatsDue(0.81, NoLimit), 1);
  EXPECT_EQ(typematic.key(), "b");
  // Releasing the earlier key changes nothing; releasing the last ends all repeating, even
  // though the earlier one would still be down.
  typematic.release(1);
  EXPECT_EQ(typematic.repeatsDue(0.902, NoLimit), 1);
  typematic.release(2);
  EXPECT_EQ(typematic.repeatsDue(5, NoLimit), 0);
  EXPECT_FALSE(typematic.holding());
}

TEST(Typematic, KeyWithoutCharacterRepeatsOnceItsCharacterArrives) {
  Typematic typematic;
  typematic.press(7, "", 0);
  EXPECT_EQ(typematic.repeatsDue(0.3, NoLimit), 0);
  typematic.setKey("+");
  // The delay still counts from the press.
  EXPECT_EQ(typematic.repeatsDue(0.49, NoLimit), 0);
  EXPECT_EQ(typematic.repeatsDue(0.51, NoLimit), 1);
  EXPECT_EQ(typematic.key(), "+");
}

TEST(Typematic, ALongStallGivesNoMoreThanTheLimit) {
  Typematic typematic;
  typematic.press(1, "a", 0);
  EXPECT_EQ(typematic.repeatsDue(3600, 15), 15);
  EXPECT_EQ(typematic.repeatsDue(3600.01, 15), 0);
  typematic.releaseAll();
  typematic.setKey("b");  // nothing is held: nothing to attach it to
  EXPECT_EQ(typematic.repeatsDue(7200, 15), 0);
}

}  // namespace
}  // namespace tibo::platform
