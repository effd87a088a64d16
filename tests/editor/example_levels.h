#pragma once

#include <string>
#include <string_view>

#include "tests/support/level_fixtures.h"

namespace tibo::editor::test {

using test_support::ExampleLevelBytes;

// A level whose four tables are full: 100 walls, platforms, warps and texts.
inline std::string fullLevelBytes(std::string_view nextLevel = "x") {
  std::string bytes =
      "400,150,0,0,0,0,7,0,\"" + std::string(nextLevel) + "\",1,100,100,100,100\r\n";
  for (int kind = 0; kind < 3; ++kind) {
    for (int i = 1; i <= 100; ++i) bytes += std::to_string(i) + ",1,2,3\r\n";
  }
  for (int i = 1; i <= 100; ++i) bytes += std::to_string(i) + ",5,\"t\",1\r\n";
  return bytes;
}

}  // namespace tibo::editor::test
