#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "level/level.h"

namespace tibo::hostile {

// A level file, or a name, that a player or designer might hand either program.
struct HostileFile {
  std::string label;  // also the test's name: letters, digits and underscores
  // Puts the fixture into `dir` and answers the name to open there, relative to `dir`.
  std::string (*make)(const std::filesystem::path& dir);
  int errorNumber;  // 0: the file is a valid level and plays
  int16_t width;    // of a valid level: what its header reads as
  // The file exists but reading it must fail: the test takes away root's right to read anything.
  bool unreadable = false;
  // Of a valid level whose every record is checked: the level it reads as; null: the width only.
  Level (*level)() = nullptr;
  // The name is longer than the line input takes, so it can be given only on a command line.
  bool tooLongToType = false;
};

// Test output names a row by its label.
inline void PrintTo(const HostileFile& file, std::ostream* out) {
  *out << file.label;
}

// The whole table.
const std::vector<HostileFile>& hostileFiles();

// Whether `level` is what the valid row `file` reads as: its width, and every record where the row
// gives them.
::testing::AssertionResult readsAsTheRow(const HostileFile& file, const Level& level);

// A valid level unlike every row's, on whose platform Tibo stands: what a program holds before
// it is handed a row.
inline constexpr const char* KnownLevel =
    "321,123,300,11,50,100,5,6,\"known.lev\",.25,1,1,0,0\r\n"
    "0,130,320,140\r\n"
    "0,110,320,120\r\n";

}  // namespace tibo::hostile
