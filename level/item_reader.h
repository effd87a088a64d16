#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tibo {

// Takes the items of a level file one after another. Commas and line ends (CR LF or a bare LF)
// separate items alike, so the reader does not care how items are spread over lines. Blanks before
// an item are skipped. Every failure is a Failure: 62 when the bytes end before an item begins, 13
// for a number item that does not parse, 6 for an integer item outside -32768..32767, 15 for a
// string of more than 32,767 characters (the old machine's longest). Messages quote at most the
// first 60 characters of an offending item.
class ItemReader {
 public:
  explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

  // A number in the syntax of typed answers (pc::scanNumber). It ends at a comma, a blank or a
  // line end.
  double nextNumber();

  // A number item rounded to the nearest integer, halves to the even neighbour.
  int16_t nextInteger();

  // A string in double quotes (commas and line ends inside belong to it) or, without a leading
  // quote, everything up to the next comma or line end.
  std::string nextString();

 private:
  void skipBlanks();
  void beginItem();
  bool atEnd() const { return position_ >= bytes_.size(); }
  std::size_t lineEndLength() const;
  bool atSeparator() const;
  void skipSeparator();

  std::string_view bytes_;
  std::size_t position_ = 0;
};

// Throws Failure 15 when a string of `length` characters is longer than the old machine held.
void requireStringLength(std::size_t length);

// Parses one whole number item; a Failure with 13 when it is not a number, 6 when it is too large
// for a double.
double parseNumberItem(std::string_view item);

}  // namespace tibo
