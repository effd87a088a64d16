#include "level/item_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "files/failure.h"
#include "pc/input_items.h"

namespace tibo {
namespace {

constexpr char Blank = ' ';
constexpr char Comma = ',';
constexpr char Quote = '"';

[[noreturn]] void failNumber(std::string_view item) {
  throw files::Failure(files::error_number::TypeMismatch,
                       "type mismatch: " + files::quotedExcerpt(item) + " is not a number");
}

}  // namespace

void requireStringLength(std::size_t length) {
  if (length > files::LongestString) {
    throw files::Failure(files::error_number::StringTooLong,
                         "string too long: " + std::to_string(length) + " characters, at most " +
                             std::to_string(files::LongestString));
  }
}

double parseNumberItem(std::string_view item) {
  const pc::ScannedNumber number = pc::scanNumber(item);
  if (number.kind == pc::ScannedNumber::Kind::TooLarge) {
    throw files::Failure(files::error_number::Overflow, "overflow: " + files::quotedExcerpt(item));
  }
  if (number.kind != pc::ScannedNumber::Kind::Number) failNumber(item);
  return number.value;
}

void ItemReader::skipBlanks() {
  while (!atEnd() && bytes_[position_] == Blank) ++position_;
}

void ItemReader::beginItem() {
  skipBlanks();
  if (atEnd()) throw files::Failure(files::error_number::InputPastEnd, "input past end of file");
}

// A CR without an LF after it counts as 0, so it stays part of the item.
std::size_t ItemReader::lineEndLength() const {
  if (atEnd()) return 0;
  if (bytes_[position_] == '\n') return 1;
  if (bytes_[position_] == '\r' && position_ + 1 < bytes_.size() && bytes_[position_ + 1] == '\n')
    return 2;
  return 0;
}

bool ItemReader::atSeparator() const {
  return atEnd() || bytes_[position_] == Comma || lineEndLength() > 0;
}

// After an item: blanks, then at most one comma or one line end. Anything else starts the next
// item.
void ItemReader::skipSeparator() {
  skipBlanks();
  if (atEnd()) return;
  if (bytes_[position_] == Comma) {
    ++position_;
  } else {
    position_ += lineEndLength();
  }
}

double ItemReader::nextNumber() {
  beginItem();
  const std::size_t begin = position_;
  while (!atSeparator() && bytes_[position_] != Blank) ++position_;
  const std::string_view item = bytes_.substr(begin, position_ - begin);
  skipSeparator();
  return parseNumberItem(item);
}

int16_t ItemReader::nextInteger() {
  const double value = nextNumber();
  const double rounded = std::nearbyint(value);
  if (!(rounded >= std::numeric_limits<int16_t>::min() &&
        rounded <= std::numeric_limits<int16_t>::max())) {
    throw files::Failure(files::error_number::Overflow,
                         "overflow: an integer item outside -32768..32767");
  }
  return static_cast<int16_t>(rounded);
}

std::string ItemReader::nextString() {
  beginItem();
  std::string_view item;
  if (bytes_[position_] == Quote) {
    const std::size_t begin = position_ + 1;
    std::size_t close = bytes_.find(Quote, begin);
    // A string left open runs to the end of the bytes.
    if (close == std::string_view::npos) close = bytes_.size();
    // For an open string close + 1 would lie past the end, so it is held to the size.
    position_ = std::min(close + 1, bytes_.size());
    item = bytes_.substr(begin, close - begin);
  } else {
    // Blanks do not end a bare string: "two words ,5" gives "two words " with its trailing blank.
    const std::size_t begin = position_;
    while (!atSeparator()) ++position_;
    item = bytes_.substr(begin, position_ - begin);
  }
  requireStringLength(item.size());
  skipSeparator();
  return std::string(item);
}

}  // namespace tibo
