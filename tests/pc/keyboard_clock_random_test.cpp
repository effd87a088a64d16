#include <gtest/gtest.h>

#include <cmath>

#include "pc/tick_clock.h"
#include "tests/support/machine_rig.h"

namespace tibo::pc {
namespace {

using test_support::Rig;

TEST(Keyboard, HoldsFifteenKeysAndDropsTheRest) {
  Keyboard keyboard;
  for (int i = 0; i < 15; ++i)
    EXPECT_TRUE(keyboard.push(std::string(1, static_cast<char>('a' + i))));
  EXPECT_FALSE(keyboard.push("z"));
  // A named key such as KeyUp needs a place like any letter, so it is refused too. The pops below
  // show that the refused keys left the first fifteen untouched.
  EXPECT_FALSE(keyboard.push(KeyUp));
  EXPECT_EQ(keyboard.size(), 15);
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(keyboard.pop(), std::string(1, static_cast<char>('a' + i)));
  EXPECT_EQ(keyboard.pop(), "");
  // The ring wraps: room again after keys were taken.
  for (int round = 0; round < 40; ++round) {
    EXPECT_TRUE(keyboard.push(KeyLeft));
    EXPECT_EQ(keyboard.pop(), KeyLeft);
  }
  EXPECT_TRUE(keyboard.empty());
}

TEST(Keyboard, InkeyTakesOneKeyAndSeesFrameZeroInputAtOnce) {
  Rig rig;
  rig.backend.keyAt(0, KeyRight);
  rig.backend.typeAt(0, "q");
  rig.backend.keyAt(1, KeyEsc);
  // Five more than fit; the count at the end shows that the surplus is dropped.
  for (int i = 0; i < 20; ++i) rig.backend.keyAt(2, "x");
  EXPECT_EQ(rig.machine.inkey(), KeyRight);
  EXPECT_EQ(rig.machine.inkey(), "q");
  EXPECT_EQ(rig.machine.inkey(), "");
  rig.machine.present();  // picture 0; frame 1's input arrives
  EXPECT_EQ(rig.machine.inkey(), KeyEsc);
  EXPECT_EQ(rig.machine.inkey(), "");
  rig.machine.present();
  int keys = 0;
  while (!rig.machine.inkey().empty()) ++keys;
  EXPECT_EQ(keys, 15);
}

TEST(Clock, AdvancesInWholeTimerTicks) {
  // About 0.0549 seconds.
  const double tick = 65536.0 / 1193180.0;
  struct Case {
    double seconds;
    double expected;
  };
  const Case cases[] = {
      {0.0, 0.0},
      {tick * 0.999, 0.0},
      {tick * 1.001, tick},
      {12 * 3600.0, std::floor(12 * 3600.0 / tick) * tick},
      {86399.99, std::floor(86399.99 / tick) * tick},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(timerReading(c.seconds), static_cast<float>(c.expected)) << c.seconds;
  }
  // Through the machine: the reading holds still within a tick and moves by one tick.
  Rig rig;
  // The clock goes from 100 ticks to 100.5, which still reads as 100, and then to 101.1, which
  // reads as 101.
  rig.backend.setStartTime(100 * tick);
  const float start = rig.machine.timer();
  rig.backend.sleepFor(tick * 0.5);
  EXPECT_EQ(rig.machine.timer(), start);
  rig.backend.sleepFor(tick * 0.6);
  // The readings are floats, so their difference is compared with a tolerance.
  EXPECT_NEAR(rig.machine.timer() - start, tick, 1e-4);
  // Midnight: the reading starts again from 0.
  rig.backend.setStartTime(86400.0 - 0.01);
  // The sleep crosses midnight; without the wrap the reading would be near 86400.
  rig.backend.sleepFor(0.2);
  EXPECT_LT(rig.machine.timer(), 1.0f);
}

TEST(Random, FirstValuesFromSeed050000h) {
  Rig rig;
  uint64_t seed = 0x50000;
  const float known[] = {0xB49EC3 / 16777216.0f, 0x888E7A / 16777216.0f};
  for (int i = 0; i < 1000; ++i) {
    // In the first round, 0x50000 * 16598013 leaves 0xF10000 in the low 24 bits. Adding 12820163,
    // which is 0xC39EC3, and keeping 24 bits gives 0xB49EC3, the first known value.
    seed = (seed * 16598013u + 12820163u) % (1u << 24);
    const float value = rig.machine.rnd();
    // Exact equality is fair here, because a 24-bit seed fits a float without rounding and
    // dividing by 2^24 changes just the exponent.
    ASSERT_EQ(value, static_cast<float>(seed) / 16777216.0f) << i;
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    if (i < 2) {
      EXPECT_EQ(value, known[i]);
    }
  }
  // Every machine starts the same sequence.
  Rig other;
  EXPECT_EQ(other.machine.rnd(), known[0]);
}

}  // namespace
}  // namespace tibo::pc
