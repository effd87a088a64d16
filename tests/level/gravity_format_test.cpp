#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "level/failure.h"
#include "level/item_reader.h"
#include "level/level_file.h"

namespace tibo {
namespace {

float tenthsSummedInSinglePrecision() {
  float sum = 0;
  for (int i = 0; i < 10; ++i) sum += 0.1f;
  return sum;
}

TEST(FormatGravity, SpellsValuesByTheSixteenDigitRule) {
  const struct {
    double value;
    const char* spelling;
  } cases[] = {
      {1, "1"},
      {0.5, ".5"},
      {1.25, "1.25"},
      {1500, "1500"},
      {0.0001, ".0001"},
      {1e20, "1D+20"},
      {1e-17, "1D-17"},
      {0, "0"},
      {-0.0, "0"},
      {-0.75, "-.75"},
      {1.0 / 3, ".3333333333333333"},
      {2.0 / 3, ".6666666666666666"},
      {0.1f, ".1000000014901161"},
      {tenthsSummedInSinglePrecision(), "1.00000011920929"},
      {123456789012345678.0, "1.234567890123457D+17"},
      {1e15, "1000000000000000"},  // 16 digits before the point still plain
      {1e16, "1D+16"},
      {1e-16, ".0000000000000001"},
      {1.5e-16, "1.5D-16"},  // plain would need 17 digits after the point
      {1e-5, ".00001"},
      {-1.5e300, "-1.5D+300"},
      {2.5e-10, ".00000000025"},
      {123.456, "123.456"},
      // 1234567890123456.5 is exact in binary: a 17th digit of 5 rounds up, not to even.
      {1234567890123456.5, "1234567890123457"},
      {4.9406564584124654e-324, "4.940656458412465D-324"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatGravity(c.value), c.spelling) << "value " << c.value;
  }
}

TEST(FormatGravity, RefusesValuesThatAreNotNumbers) {
  for (double value : {INFINITY, -INFINITY, NAN}) {
    try {
      formatGravity(value);
      ADD_FAILURE() << value;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), error_number::IllegalFunctionCall);
    }
  }
}

// A gravity the designer types with at most 15 significant digits comes back as the same double.
TEST(FormatGravity, TypedValuesOfFifteenDigitsReadBackExactly) {
  std::mt19937_64 random(20240601);
  std::uniform_int_distribution<int> digitCount(1, 15);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-320, 300);
  for (int trial = 0; trial < 20000; ++trial) {
    std::string typed = trial % 2 ? "-" : "";
    typed += std::to_string(1 + digit(random) % 9) + ".";
    const int count = digitCount(random);
    for (int i = 1; i < count; ++i) typed += static_cast<char>('0' + digit(random));
    typed += "E" + std::to_string(exponent(random));
    const double value = parseNumberItem(typed);
    if (std::fpclassify(value) == FP_SUBNORMAL || value == 0) continue;  // fewer digits exist there
    const std::string written = formatGravity(value);
    ASSERT_EQ(parseNumberItem(written), value) << typed << " written " << written;
  }
}

}  // namespace
}  // namespace tibo
