#include "files/name_value_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tibo::files {
namespace {

// Each line read, as "number:name=[value]", and "number:malformed" for a line without '='.
std::vector<std::string> linesRead(std::string_view text) {
  std::vector<std::string> read;
  forEachNameValue(
      text,
      [&read](const NameValueLine& line) {
        read.push_back(std::to_string(line.number) + ":" + std::string(line.name) + "=[" +
                       std::string(line.value) + "]");
      },
      [&read](int number) { read.push_back(std::to_string(number) + ":malformed"); });
  return read;
}

TEST(NameValueLines, ReadsEachLineWithItsNumber) {
  const struct {
    std::string_view text;
    std::vector<std::string> read;
  } cases[] = {
      {"", {}},
      {"a = 1\nb=2", {"1:a=[1]", "2:b=[2]"}},
      // Windows line ends; blanks and a '#' line are comments, and keep their numbers.
      {"a = 1\r\n\r\n  # b = 2\r\n\tc =3\r\n", {"1:a=[1]", "4:c=[3]"}},
      // Blanks behind a value stay (a file name may end in them); a '#' after the start is text.
      {"level =  name.lev  \nx = a # b", {"1:level=[name.lev  ]", "2:x=[a # b]"}},
      {"no equals here\n= 5\nname =", {"1:malformed", "2:=[5]", "3:name=[]"}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(linesRead(test.text), test.read) << test.text;
  }
}

}  // namespace
}  // namespace tibo::files
