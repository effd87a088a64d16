#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "files/failure.h"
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
      // Rounding up would leave the range of a double, so the digits are cut toward zero.
      {std::numeric_limits<double>::max(), "1.797693134862315D+308"},
      {-std::numeric_limits<double>::max(), "-1.797693134862315D+308"},
      {std::nextafter(std::numeric_limits<double>::max(), 0.0), "1.797693134862315D+308"},
      // Just below, rounding up stays in range and is kept.
      {1.7976931348623145e308, "1.797693134862315D+308"},
      {1.7976931348623135e308, "1.797693134862314D+308"},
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
    } catch (const files::Failure& failure) {
      EXPECT_EQ(failure.number(), files::error_number::IllegalFunctionCall);
    }
  }
}

// The spelling of the double `typed` reads as, and what that spelling reads back as.
struct RoundTrip {
  double typedValue;
  std::string written;
  double readBack;
};

RoundTrip roundTrip(const std::string& typed) {
  const double value = parseNumberItem(typed);
  const std::string written = formatGravity(value);
  return {value, written, parseNumberItem(written)};
}

// A gravity the designer types with at most 15 significant digits comes back as the same double
// (but at the powers of two below).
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
    // Below the smallest double the typed value reads as zero, which is a value like any other.
    const RoundTrip trip = roundTrip(typed);
    ASSERT_EQ(trip.readBack, trip.typedValue) << typed << " written " << trip.written;
  }
}

// Zero, subnormals and the decades, where the digits run out or the spelling changes form.
TEST(FormatGravity, BoundaryValuesReadBackExactly) {
  std::vector<std::string> typed = {
      "0",
      "-0",                     // -0 is written 0 and reads back as 0, which compares equal
      "4.94065645841247E-324",  // the smallest subnormal
      "9.88131291682493E-324",
      "1E-320",
      "1.23456789012345E-310",
      "-3.5E-315",
      "2.22507385850720E-308",  // the largest subnormal
      "2.22507385850721E-308",  // the smallest normal double
      "1.79769313486231E+308",
      "1E+15",
      "9.99999999999999E+15",
      "1E+16",
      "1E-16",
      "1E-17",
      "1.5E-16",
      "99999999999999.9",
      ".000000000000001",
      "-.75"};
  for (int power = -323; power <= 307; ++power) {
    typed.push_back("1E" + std::to_string(power));
    typed.push_back("9.99999999999999E" + std::to_string(power));
  }
  for (const std::string& text : typed) {
    const RoundTrip trip = roundTrip(text);
    EXPECT_EQ(trip.readBack, trip.typedValue) << text << " written " << trip.written;
  }
  EXPECT_EQ(roundTrip("4.94065645841247E-324").typedValue,
            std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(std::fpclassify(roundTrip("2.22507385850720E-308").typedValue), FP_SUBNORMAL);
}

// Every spelling the writer gives reads back, up to the largest double.
TEST(FormatGravity, TheTopOfTheRangeReadsBack) {
  double value = std::numeric_limits<double>::max();
  for (int step = 0; step < 10000; ++step, value = std::nextafter(value, 0.0)) {
    for (const double signedValue : {value, -value}) {
      const std::string written = formatGravity(signedValue);
      double readBack = 0;
      ASSERT_NO_THROW(readBack = parseNumberItem(written)) << written;
      ASSERT_LE(std::fabs(readBack - signedValue), 1e-15 * std::fabs(signedValue)) << written;
    }
  }
}

// Sixteen digits do not always suffice at a power of two: the doubles below it lie half as far
// apart as those above, and for eight powers the nearest 16-digit spelling lies below by more than
// half the step beneath, so it reads back as the double beneath. None lies between 2^-60 and 2^60
// (2^149, typed 7.1362384635298E+44, is one); other values read back exactly.
TEST(FormatGravity, PowersOfTwoReadBackExactlyOrOneStepBelow) {
  for (int power = -1074; power <= 1023; ++power) {
    const double two = std::ldexp(1.0, power);
    for (const double near : {std::nextafter(two, 0.0), two, std::nextafter(two, INFINITY)}) {
      std::array<char, 32> text{};
      std::snprintf(text.data(), text.size(), "%.14E", near);
      const RoundTrip trip = roundTrip(text.data());
      if (trip.readBack == trip.typedValue) continue;
      SCOPED_TRACE(std::string(text.data()) + " written " + trip.written);
      EXPECT_EQ(trip.typedValue, two);
      EXPECT_EQ(trip.readBack, std::nextafter(two, 0.0));
      EXPECT_TRUE(power < -60 || power > 60) << "power " << power;
    }
  }
}

}  // namespace
}  // namespace tibo
