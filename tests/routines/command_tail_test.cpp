#include "routines/command_tail.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tibo::routines {
namespace {

TEST(CommandTail, NamesTheLevelFileUpperCasedWithInnerBlanksKept) {
  const struct {
    std::string_view tail;
    std::string_view name;
  } cases[] = {
      {"", ""},
      {"    ", ""},
      {"level3.lev", "LEVEL3.LEV"},
      {"  my level.lev  ", "MY LEVEL.LEV  "},
      {"dir/Az_9-z.lev", "DIR/AZ_9-Z.LEV"},
  };
  for (const auto& c : cases) EXPECT_EQ(levelNameFromCommandTail(c.tail), c.name) << c.tail;
}

}  // namespace
}  // namespace tibo::routines
