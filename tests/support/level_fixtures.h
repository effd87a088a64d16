#pragma once

// The level tests' fixtures that other test folders use too: the worked example level, a
// directory's names, the error number of a failure, and the shared file and directory helpers.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/failure.h"
#include "level/level_bytes.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_directory.h"

#include <stdlib.h>

namespace tibo::test_support {

using test_support::TemporaryDirectory;

using test_support::readBytes;
using test_support::writeBytes;

// The level file of the format's worked example: one wall, two platforms, one warp, one text.
inline constexpr std::string_view ExampleLevelBytes =
    "400,150,340,100,20,100,14,1,\"0.lev\",.5,1,2,1,1\r\n"
    "300,60,320,150\r\n"
    "0,130,200,150\r\n"
    "220,120,400,150\r\n"
    "50,100,250,40\r\n"
    "40,80,\"Warp\",15\r\n";

// Four rooms sealed by walls to the ceiling, two above two, each with a warp into the next; the
// flag stands in the last. With a key every 3 frames Tibo races through in 36 frames, but the
// search for it wanders the rooms' many speeds (about 200,000 states); with a key every 12 he
// walks from rest to rest, slowly (about 260 frames) and cheaply (a few thousand states).
inline constexpr std::string_view FourRoomsBytes =
    "1400,900,400,770,120,290,12,3,\"x\",1,8,4,0,3\r\n"
    "30,40,60,315\r\n580,40,610,315\r\n710,40,740,315\r\n1260,40,1290,315\r\n"
    "710,540,740,815\r\n1260,540,1290,815\r\n30,540,60,815\r\n580,540,610,815\r\n"
    "60,300,580,315\r\n740,300,1260,315\r\n740,800,1260,815\r\n60,800,580,815\r\n"
    "520,290,810,290\r\n1200,290,1190,790\r\n810,790,130,790\r\n";

inline Level exampleLevel() {
  Level level;
  readLevel(ExampleLevelBytes, level);
  return level;
}

// The names in `directory`, sorted.
inline std::vector<std::string> entriesOf(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The error number of the Failure that `action` throws, 0 when it throws none.
inline int failureNumber(auto&& action) {
  try {
    action();
  } catch (const files::Failure& failure) {
    return failure.number();
  }
  return 0;
}

}  // namespace tibo::test_support
