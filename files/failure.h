#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tibo::files {

// Error numbers shown by the game's error screen.
namespace error_number {
inline constexpr int IllegalFunctionCall = 5;  // an argument outside its range
inline constexpr int Overflow = 6;             // a number that does not fit its integer field
inline constexpr int OutOfMemory = 7;          // e.g. a file too large to hold in memory
inline constexpr int SubscriptOutOfRange = 9;  // a count above the table size
inline constexpr int TypeMismatch = 13;        // a number item that does not parse
inline constexpr int StringTooLong = 15;       // a string of more than 32,767 characters
inline constexpr int FileNotFound = 53;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadFileName = 64;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
}  // namespace error_number

// The old machine's strings held at most this many characters.
inline constexpr std::size_t LongestString = 32767;

// An offending item as a message quotes it: its first 60 characters, and "..." when it is longer,
// so that a file of garbage gives a message of one short line.
inline std::string quotedExcerpt(std::string_view item) {
  constexpr std::size_t Longest = 60;
  if (item.size() <= Longest) return '"' + std::string(item) + '"';
  return '"' + std::string(item.substr(0, Longest)) + "\"...";
}

// Every failure of the level file, the machine, the routines and the programs is raised as this
// exception. The game's error handler catches it and shows the error screen with `number()`. A
// failure of the system's file calls also keeps the system's own error code (errno), so that a
// message can say more than the number; 0 for the others.
class Failure : public std::runtime_error {
 public:
  Failure(int number, const std::string& what, int systemError = 0)
      : std::runtime_error(what), number_(number), systemError_(systemError) {}
  int number() const { return number_; }
  int systemError() const { return systemError_; }

 private:
  int number_;
  int systemError_;
};

}  // namespace tibo::files
