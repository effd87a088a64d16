#pragma once

#include <stdexcept>
#include <string>

namespace tibo {

// Error numbers shown by the game's error screen.
namespace error_number {
inline constexpr int IllegalFunctionCall = 5;  // an argument outside its range
inline constexpr int Overflow = 6;             // a number that does not fit its integer field
inline constexpr int OutOfMemory = 7;          // e.g. a file too large to hold in memory
inline constexpr int SubscriptOutOfRange = 9;  // a count above the table size
inline constexpr int TypeMismatch = 13;        // a number item that does not parse
inline constexpr int FileNotFound = 53;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadFileName = 64;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
}  // namespace error_number

// Every failure of the level file, the kit and the programs is raised as this exception. The game's
// error handler catches it and shows the error screen with `number()`.
class Failure : public std::runtime_error {
 public:
  Failure(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

}  // namespace tibo
