#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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
};

// The whole table.
const std::vector<HostileFile>& hostileFiles();

// A valid level unlike every row's: what a program holds before it is handed a row.
inline constexpr const char* KnownLevel =
    "321,123,11,22,33,44,5,6,\"known.lev\",.25,1,0,0,1\r\n"
    "1,2,3,4\r\n"
    "5,6,7,8\r\n";

}  // namespace tibo::hostile
