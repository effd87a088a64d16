#pragma once

#include <string>
#include <string_view>

namespace tibo::routines {

// Both programs take their command tail as a level file name the DOS way: blanks in front are
// skipped, a-z become A-Z, everything else stays as it is.
inline std::string levelNameFromCommandTail(std::string_view tail) {
  const size_t first = tail.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  std::string name(tail.substr(first));
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

}  // namespace tibo::routines
