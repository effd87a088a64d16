#include "level/item_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "files/failure.h"

namespace tibo {
namespace {

// Reads items from `bytes` by `script`: 'n' a number, 'i' an integer, 's' a string.
using Item = std::variant<double, std::string>;

// Integers are stored as double, which holds them exactly, so both number kinds share one
// alternative of Item and a case expects 2.0 for an 'i' as well. A letter other than the three
// reads nothing and adds no value.
std::vector<Item> readScript(std::string_view bytes, std::string_view script) {
  ItemReader items(bytes);
  std::vector<Item> values;
  for (char kind : script) {
    if (kind == 'n') values.emplace_back(items.nextNumber());
    if (kind == 'i') values.emplace_back(static_cast<double>(items.nextInteger()));
    if (kind == 's') values.emplace_back(items.nextString());
  }
  return values;
}

struct ItemCase {
  const char* rule;
  std::string_view bytes;
  const char* script;
  std::vector<Item> expected;
};

TEST(ItemReader, FollowsTheItemRules) {
  using namespace std::string_literals;
  // In "12  ,34" the blanks and the comma act as one separator; taken apart, they would leave an
  // empty item between the numbers, which is a type mismatch. Integers are rounded before their
  // range is checked: 32767.4 becomes 32767 and passes, while 32767.5 becomes 32768 and overflows.
  const ItemCase cases[] = {
      {"commas and both line ends separate alike", "1,2\r\n3\n4", "nnnn", {1.0, 2.0, 3.0, 4.0}},
      {"blanks before items are skipped", "  1,   2\r\n   \"a\"", "nns", {1.0, 2.0, "a"s}},
      {"a number ends at a blank", "12 34,5", "nnn", {12.0, 34.0, 5.0}},
      {"blanks after a number before its comma", "12  ,34", "nn", {12.0, 34.0}},
      {"sign, point, E and D exponents",
       "+5,-5,.5,5.,-.25,1E3,1e3,1D3,1d-2,1.5D+2,-1E-2",
       "nnnnnnnnnnn",
       {5.0, -5.0, 0.5, 5.0, -0.25, 1000.0, 1000.0, 1000.0, 0.01, 150.0, -0.01}},
      {"an exponent below the smallest double reads as zero", "1D-400", "n", {0.0}},
      {"integers round to nearest, halves to even",
       "2.5,3.5,-2.5,1.4999,1E2",
       "iiiii",
       {2.0, 4.0, -2.0, 1.0, 100.0}},
      {"integer limits", "-32768,32767,32767.4", "iii", {-32768.0, 32767.0, 32767.0}},
      {"commas inside quotes belong to the string", "\"a,b\",3", "sn", {"a,b"s, 3.0}},
      {"a quoted string spans line ends", "\"a\r\nb\",1", "sn", {"a\r\nb"s, 1.0}},
      {"an unquoted string ends at a comma", "abc def,x", "ss", {"abc def"s, "x"s}},
      {"an unquoted string ends at a line end", "abc\r\nx\ny", "sss", {"abc"s, "x"s, "y"s}},
      {"a bare CR is not a line end", "a\rb,c", "ss", {"a\rb"s, "c"s}},
      {"empty strings, quoted and not", "\"\",,x", "sss", {""s, ""s, "x"s}},
      {"a quoted string left open runs to the end", "\"abc", "s", {"abc"s}},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(readScript(c.bytes, c.script), c.expected);
  }
}

struct FailureCase {
  const char* what;
  std::string_view bytes;
  const char* script;
  int errorNumber;
};

// A string item of `length` characters, quoted or bare, followed by the next item.
std::string stringOfLength(std::size_t length, bool quoted) {
  const std::string text(length, 'a');
  return (quoted ? '"' + text + '"' : text) + ",1";
}

TEST(ItemReader, FailsWithTheErrorNumber) {
  const std::string longestQuoted = stringOfLength(files::LongestString + 1, true);
  const std::string longestBare = stringOfLength(files::LongestString + 1, false);
  const FailureCase cases[] = {
      {"a quoted string of 32768 characters", longestQuoted, "sn",
       files::error_number::StringTooLong},
      {"a bare string of 32768 characters", longestBare, "sn", files::error_number::StringTooLong},
      {"no bytes at all", "", "n", files::error_number::InputPastEnd},
      {"only blanks", "   ", "s", files::error_number::InputPastEnd},
      {"nothing after a final comma", "1,", "nn", files::error_number::InputPastEnd},
      {"nothing after the last line end", "1\r\n", "nn", files::error_number::InputPastEnd},
      {"a word for a number", "abc", "n", files::error_number::TypeMismatch},
      {"letters after digits", "1x", "n", files::error_number::TypeMismatch},
      {"an empty number item", ",5", "n", files::error_number::TypeMismatch},
      {"an empty line for a number", "1\r\n\r\n2", "nn", files::error_number::TypeMismatch},
      {"an exponent without digits", "1E", "n", files::error_number::TypeMismatch},
      {"an exponent sign without digits", "1D+", "n", files::error_number::TypeMismatch},
      {"a lone point", ".", "n", files::error_number::TypeMismatch},
      {"two signs", "--1", "n", files::error_number::TypeMismatch},
      {"two points", "1.2.3", "n", files::error_number::TypeMismatch},
      {"a quoted number", "\"5\"", "n", files::error_number::TypeMismatch},
      {"an integer above 32767", "32768", "i", files::error_number::Overflow},
      {"an integer below -32768", "-32769", "i", files::error_number::Overflow},
      {"a half that rounds past the limit", "32767.5", "i", files::error_number::Overflow},
      {"a number beyond any double", "1D+400", "n", files::error_number::Overflow},
      {"a huge integer item", "1E30", "i", files::error_number::Overflow},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      readScript(c.bytes, c.script);
      ADD_FAILURE() << "no failure";
    } catch (const files::Failure& failure) {
      EXPECT_EQ(failure.number(), c.errorNumber) << failure.what();
    }
  }
}

TEST(ItemReader, StringsOfTheOldMachinesLongestLengthRead) {
  for (const bool quoted : {true, false}) {
    SCOPED_TRACE(quoted);
    const std::vector<Item> items = readScript(stringOfLength(files::LongestString, quoted), "sn");
    EXPECT_EQ(std::get<std::string>(items[0]).size(), files::LongestString);
    EXPECT_EQ(std::get<double>(items[1]), 1);
  }
}

// A file of garbage gives a message of one short line.
TEST(ItemReader, MessagesQuoteTheFirstSixtyCharactersOfAnItem) {
  const std::string garbage(1 << 20, 'x');
  const std::string hugeNumber = "1" + std::string(1 << 20, '0');
  const struct {
    std::string bytes;
    std::string message;
  } cases[] = {
      {garbage, "type mismatch: \"" + std::string(60, 'x') + "\"... is not a number"},
      {hugeNumber, "overflow: \"1" + std::string(59, '0') + "\"..."},
      {"1x", "type mismatch: \"1x\" is not a number"},
  };
  for (const auto& c : cases) {
    try {
      readScript(c.bytes, "n");
      ADD_FAILURE() << "no failure";
    } catch (const files::Failure& failure) {
      EXPECT_EQ(failure.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace tibo
