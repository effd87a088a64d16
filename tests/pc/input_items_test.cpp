#include "pc/input_items.h"

#include <gtest/gtest.h>

#include <random>

namespace tibo::pc {
namespace {

TEST(InputItems, SplitAtCommasOutsideQuotes) {
  struct Case {
    std::string_view line;
    std::vector<std::string_view> items;
  };
  // A line has one item more than it has separating commas, so an empty line still has one, empty,
  // item. A quote that is never closed protects the commas up to the end of the line. Blanks and
  // quotes stay in the items, since removing them is left to the item parsers.
  const Case cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a,b", {"a", "b"}},
      {",", {"", ""}},
      {"\"a,b\",c", {"\"a,b\"", "c"}},
      {"\"a,b", {"\"a,b"}},
      {" x , \"y,\" ", {" x ", " \"y,\" "}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitInputItems(c.line), c.items) << c.line;
}

TEST(InputItems, NumberItems) {
  struct Case {
    std::string_view item;
    std::optional<double> value;
  };
  // An empty or blank item counts as 0, but a sign, a point or an exponent mark without its digits
  // is refused. D marks an exponent just as E does. Too large a value is refused, while one too
  // small becomes 0; the comparison does not tell -0.0 from 0.0.
  const Case cases[] = {
      {"", 0.0},
      {"   ", 0.0},
      {"42", 42.0},
      {" -7 ", -7.0},
      {"+3", 3.0},
      {"2.5", 2.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1E-2", 0.01},
      {"2d2", 200.0},
      {"-1.5D+1", -15.0},
      {"12abc", {}},
      {"abc", {}},
      {"1 2", {}},
      {"+", {}},
      {".", {}},
      {"1e", {}},
      {"1e+", {}},
      {"--1", {}},
      {"1e999", {}},
      {"\"5\"", {}},
      {"0x10", {}},
      {"1,5", {}},
      // the ends of the double: the smallest values, the largest, one that rounds past it
      {"1e-310", 1e-310},
      {"4.9e-324", 4.9e-324},
      {"-1e-400", 0.0},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"1.7976931348623159e308", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseNumberItem(c.item), c.value) << "[" << c.item << "]";
}

// Digits of the mantissa and the exponent make up the power of ten together, however many.
TEST(InputItems, LongMantissasAndExponentsMakeOneValue) {
  const std::string zeros(400, '0');
  const std::string manyZeros(100000, '0');
  // The 1 stands in decimal place 401, so the value is 10^-401 * 10^400 = 0.1. Judging the
  // exponent alone would refuse it as too large.
  EXPECT_EQ(parseNumberItem("0." + zeros + "1e400"), 0.1);
  EXPECT_EQ(parseNumberItem("0." + manyZeros + "1e100001"), 1.0);
  EXPECT_EQ(parseNumberItem("1" + manyZeros + "e-100000"), 1.0);
  EXPECT_EQ(parseNumberItem("0." + zeros + "1e-10"), 0.0);  // below the smallest double
  // The exponent has 20 digits, more than a 64-bit integer can hold, yet a zero mantissa still
  // makes the value 0.
  EXPECT_EQ(parseNumberItem("0e99999999999999999999"), 0.0);
  EXPECT_EQ(parseNumberItem("1e99999999999999999999"), std::nullopt);
  EXPECT_EQ(parseNumberItem(zeros + "1"), 1.0);
  EXPECT_EQ(parseNumberItem("1" + zeros), std::nullopt);
}

TEST(InputItems, TextItems) {
  struct Case {
    std::string_view item;
    std::optional<std::string> value;
  };
  // Blanks around an item are dropped and blanks inside quotes are kept. A quote opens quoted text
  // just at the start of the item; later on it is an ordinary character.
  const Case cases[] = {
      {"", ""},
      {"  hello world  ", "hello world"},
      {"\"  kept, all  \"", "  kept, all  "},
      {"  \"quoted\"  ", "quoted"},
      {"\"\"", ""},
      {"\"open to the end", "open to the end"},
      {"\"closed\" tail", {}},
      {"mid\"dle", "mid\"dle"},
  };
  for (const Case& c : cases) EXPECT_EQ(parseTextItem(c.item), c.value) << "[" << c.item << "]";
}

TEST(InputItems, WholeAnswers) {
  EXPECT_EQ(integerAnswer(""), int16_t{0});
  EXPECT_EQ(integerAnswer("32767"), int16_t{32767});
  EXPECT_EQ(integerAnswer("-32768"), int16_t{-32768});
  EXPECT_EQ(integerAnswer("32768"), std::nullopt);
  EXPECT_EQ(integerAnswer("-32769"), std::nullopt);
  // The range is applied to the rounded value, so this passes although it is above 32767.
  EXPECT_EQ(integerAnswer("32767.4"), int16_t{32767});
  EXPECT_EQ(integerAnswer("32767.5"), std::nullopt);  // rounds to 32768
  EXPECT_EQ(integerAnswer("2.5"), int16_t{2});        // halves go to the even neighbour
  EXPECT_EQ(integerAnswer("3.5"), int16_t{4});
  EXPECT_EQ(integerAnswer("-2.5"), int16_t{-2});
  EXPECT_EQ(integerAnswer("1,2"), std::nullopt);
  // The comma makes a second, empty item, which is enough to refuse the line.
  EXPECT_EQ(integerAnswer("7,"), std::nullopt);
  EXPECT_EQ(numberAnswer("1.25"), 1.25);
  EXPECT_EQ(numberAnswer("1;2"), std::nullopt);
  EXPECT_EQ(textAnswer("a,b"), std::nullopt);
  EXPECT_EQ(textAnswer("\"a,b\""), std::string("a,b"));
}

// Arbitrary lines never break the parser, and its answers agree with each other.
TEST(InputItems, ArbitraryLinesAreAnsweredConsistently) {
  const std::string alphabet = "0123456789+-.,eEdD \"xa\t";
  // The fixed seed gives the same lines on each run, so a failure can be repeated.
  std::mt19937 random(20240229);
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) line += alphabet[random() % alphabet.size()];
    // About one line in fifty also gets an arbitrary byte, which may be a NUL or lie outside
    // ASCII.
    if (random() % 50 == 0) line += static_cast<char>(random() % 256);
    const auto items = splitInputItems(line);
    std::string joined;
    for (size_t i = 0; i < items.size(); ++i) joined += (i ? "," : "") + std::string(items[i]);
    // Joining the items with commas must give back the line exactly, so splitting neither loses
    // nor adds a character.
    ASSERT_EQ(joined, line);
    const auto integer = integerAnswer(line);
    const auto number = numberAnswer(line);
    if (integer) {
      ASSERT_TRUE(number) << line;
      // Rounding to the nearest integer moves a value by at most one half.
      ASSERT_LE(std::abs(*number - *integer), 0.5) << line;
    }
    if (number) {
      ASSERT_TRUE(textAnswer(line)) << line;
    }
  }
}

}  // namespace
}  // namespace tibo::pc
