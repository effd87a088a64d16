#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tibo::hostile {

// The lines of a text file a run wrote (a --trace file); none when it is missing.
inline std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A trace line's field: 1 the level number, 2 tiboX, 9 lives.
inline std::string field(const std::string& line, int index) {
  std::istringstream words(line);
  std::string word;
  for (int i = 0; i <= index; ++i) words >> word;
  return word;
}

}  // namespace tibo::hostile
