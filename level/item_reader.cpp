#include "level/item_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "pc/failure.h"

namespace tibo {
namespace {

constexpr char Blank = ' ';
constexpr char Comma = ',';
constexpr char Quote = '"';

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Length of the run of digits that starts at `at`.
std::size_t digitRun(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - at;
}

[[noreturn]] void failNumber(std::string_view item) {
  throw Failure(error_number::TypeMismatch,
                "type mismatch: " + quotedExcerpt(item) + " is not a number");
}

// True when the decimal mantissa (no sign, no exponent) holds a digit other than zero.
bool hasNonZeroDigit(std::string_view mantissa) {
  for (char c : mantissa) {
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

// The power of ten of the first significant digit, for a value the double cannot hold.
long leadingPowerOfTen(std::string_view mantissa, long exponent) {
  const std::size_t point = mantissa.find('.');
  const std::size_t integerDigits = point == std::string_view::npos ? mantissa.size() : point;
  const std::size_t first = mantissa.find_first_of("123456789");
  const long position = static_cast<long>(first);
  const long integer = static_cast<long>(integerDigits);
  return exponent + (position < integer ? integer - position - 1 : integer - position);
}

}  // namespace

void requireStringLength(std::size_t length) {
  if (length > LongestString) {
    throw Failure(error_number::StringTooLong, "string too long: " + std::to_string(length) +
                                                   " characters, at most " +
                                                   std::to_string(LongestString));
  }
}

double parseNumberItem(std::string_view item) {
  std::size_t at = 0;
  bool negative = false;
  if (at < item.size() && (item[at] == '+' || item[at] == '-')) {
    negative = item[at] == '-';
    ++at;
  }
  const std::size_t mantissaBegin = at;
  const std::size_t integerDigits = digitRun(item, at);
  at += integerDigits;
  std::size_t fractionDigits = 0;
  if (at < item.size() && item[at] == '.') {
    ++at;
    fractionDigits = digitRun(item, at);
    at += fractionDigits;
  }
  if (integerDigits + fractionDigits == 0) failNumber(item);
  const std::string_view mantissa = item.substr(mantissaBegin, at - mantissaBegin);

  std::string decimal(mantissa);
  long exponent = 0;
  if (at < item.size()) {
    const char letter = item[at];
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') failNumber(item);
    ++at;
    const std::size_t exponentBegin = at;
    if (at < item.size() && (item[at] == '+' || item[at] == '-')) ++at;
    const std::size_t exponentDigits = digitRun(item, at);
    if (exponentDigits == 0 || at + exponentDigits != item.size()) failNumber(item);
    // More than a few digits of exponent only happens with absurd values; clamp them.
    std::string_view exponentText = item.substr(exponentBegin);
    const bool exponentNegative = exponentText.front() == '-';
    if (exponentText.front() == '+' || exponentNegative) exponentText.remove_prefix(1);
    for (char c : exponentText) {
      exponent = std::min<long>(exponent * 10 + (c - '0'), 100000);
    }
    if (exponentNegative) exponent = -exponent;
    decimal += 'e';
    decimal += std::to_string(exponent);
  }

  double magnitude = 0;
  const auto [end, error] =
      std::from_chars(decimal.data(), decimal.data() + decimal.size(), magnitude);
  if (error == std::errc::result_out_of_range) {
    if (hasNonZeroDigit(mantissa) && leadingPowerOfTen(mantissa, exponent) > 0) {
      throw Failure(error_number::Overflow, "overflow: " + quotedExcerpt(item));
    }
    magnitude = 0;  // too small for a double: it reads as zero
  } else if (error != std::errc() || end != decimal.data() + decimal.size()) {
    failNumber(item);
  }
  return negative ? -magnitude : magnitude;
}

void ItemReader::skipBlanks() {
  while (!atEnd() && bytes_[position_] == Blank) ++position_;
}

void ItemReader::beginItem() {
  skipBlanks();
  if (atEnd()) throw Failure(error_number::InputPastEnd, "input past end of file");
}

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
    throw Failure(error_number::Overflow, "overflow: an integer item outside -32768..32767");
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
    position_ = std::min(close + 1, bytes_.size());
    item = bytes_.substr(begin, close - begin);
  } else {
    const std::size_t begin = position_;
    while (!atSeparator()) ++position_;
    item = bytes_.substr(begin, position_ - begin);
  }
  requireStringLength(item.size());
  skipSeparator();
  return std::string(item);
}

}  // namespace tibo
