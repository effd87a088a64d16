#include "pc/input_items.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tibo::pc {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isExponentMark(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Answers the length of the digit run at `pos`.
size_t digitsAt(std::string_view text, size_t pos) {
  size_t end = pos;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - pos;
}

// True when the decimal mantissa (no sign, no exponent) holds a digit other than zero.
bool hasNonZeroDigit(std::string_view mantissa) {
  return mantissa.find_first_of("123456789") != std::string_view::npos;
}

// The power of ten of the first significant digit, for a value the double cannot hold.
long long leadingPowerOfTen(std::string_view mantissa, long long exponent) {
  // For "0.00123" there is 1 integer digit and the first significant digit is at index 4, giving 1
  // - 4 = -3. For "123.4" it is 3 - 0 - 1 = 2, as no point lies between.
  const size_t point = mantissa.find('.');
  const auto integerDigits =
      static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point);
  const auto first = static_cast<long long>(mantissa.find_first_of("123456789"));
  return exponent + (first < integerDigits ? integerDigits - first - 1 : integerDigits - first);
}

std::optional<std::string_view> singleItem(std::string_view line) {
  const auto items = splitInputItems(line);
  // The split yields at least one item even for an empty line, so this refuses only two or more.
  if (items.size() != 1) return std::nullopt;
  return items.front();
}

}  // namespace

std::vector<std::string_view> splitInputItems(std::string_view line) {
  std::vector<std::string_view> items;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      // An unclosed quote leaves the rest of the line quoted, so its commas no longer split.
      quoted = !quoted;
    } else if (line[i] == ',' && !quoted) {
      items.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  items.push_back(line.substr(start));
  return items;
}

ScannedNumber scanNumber(std::string_view item) {
  constexpr ScannedNumber notANumber{ScannedNumber::Kind::NotANumber};
  size_t pos = 0;
  const bool negative = pos < item.size() && item[pos] == '-';
  if (pos < item.size() && (item[pos] == '+' || item[pos] == '-')) ++pos;
  const size_t mantissaBegin = pos;
  const size_t whole = digitsAt(item, pos);
  pos += whole;
  size_t fraction = 0;
  if (pos < item.size() && item[pos] == '.') {
    fraction = digitsAt(item, ++pos);
    pos += fraction;
  }
  // Refuses "", "-" and "." alike, while "5." and ".5" pass.
  if (whole + fraction == 0) return notANumber;
  const std::string_view mantissa = item.substr(mantissaBegin, pos - mantissaBegin);

  // from_chars takes neither a leading plus nor a D exponent, so the text is rebuilt without its
  // sign and with 'e': "-1.5D+3" is converted as "1.5e+3" and negated at the end.
  std::string decimal(mantissa);
  long long exponent = 0;  // only to tell an overflow from an underflow; saturates
  if (pos < item.size()) {
    if (!isExponentMark(item[pos++])) return notANumber;
    const size_t exponentBegin = pos;
    const bool exponentNegative = pos < item.size() && item[pos] == '-';
    if (pos < item.size() && (item[pos] == '+' || item[pos] == '-')) ++pos;
    const size_t exponentDigits = digitsAt(item, pos);
    if (exponentDigits == 0 || pos + exponentDigits != item.size()) return notANumber;
    // The cap keeps a very long exponent from overflowing long long; it is still far beyond double
    // range.
    for (char c : item.substr(pos))
      exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000'000LL);
    if (exponentNegative) exponent = -exponent;
    decimal += 'e';
    decimal += item.substr(exponentBegin);
  }

  double magnitude = 0;
  const auto [end, error] =
      std::from_chars(decimal.data(), decimal.data() + decimal.size(), magnitude);
  if (error == std::errc::result_out_of_range) {
    // The same error code covers overflow and underflow, so the decimal position of the first
    // digit decides: "1e400" gives 400 and is TooLarge, "1e-400" gives -400 and reads as zero. The
    // digit test comes first because the position is meaningless for an all-zero mantissa.
    if (hasNonZeroDigit(mantissa) && leadingPowerOfTen(mantissa, exponent) > 0) {
      return {ScannedNumber::Kind::TooLarge};
    }
    magnitude = 0;  // too small for a double: it reads as zero
  } else if (error != std::errc() || end != decimal.data() + decimal.size()) {
    return notANumber;
  }
  return {ScannedNumber::Kind::Number, negative ? -magnitude : magnitude};
}

std::optional<double> parseNumberItem(std::string_view item) {
  item = trimBlanks(item);
  if (item.empty()) return 0.0;
  const ScannedNumber number = scanNumber(item);
  if (number.kind != ScannedNumber::Kind::Number) return std::nullopt;
  return number.value;
}

std::optional<std::string> parseTextItem(std::string_view item) {
  const std::string_view trimmed = trimBlanks(item);
  if (trimmed.empty() || trimmed.front() != '"') return std::string(trimmed);
  const std::string_view inside = trimmed.substr(1);
  // Without a closing quote the rest of the trimmed item is the text; with one, "a" followed by b
  // is refused.
  const size_t close = inside.find('"');
  if (close == std::string_view::npos) return std::string(inside);
  if (!trimBlanks(inside.substr(close + 1)).empty()) return std::nullopt;
  return std::string(inside.substr(0, close));
}

namespace {

std::optional<int16_t> integerItem(std::string_view item) {
  const auto number = parseNumberItem(item);
  if (!number) return std::nullopt;
  const double rounded = std::nearbyint(*number);
  if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
  return static_cast<int16_t>(rounded);
}

}  // namespace

std::optional<int16_t> integerAnswer(std::string_view line) {
  const auto item = singleItem(line);
  if (!item) return std::nullopt;
  return integerItem(*item);
}

std::optional<std::vector<int16_t>> integerAnswers(std::string_view line, size_t count) {
  const std::vector<std::string_view> items = splitInputItems(line);
  if (items.size() != count) return std::nullopt;
  std::vector<int16_t> numbers;
  for (std::string_view item : items) {
    const auto number = integerItem(item);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

std::optional<double> numberAnswer(std::string_view line) {
  const auto item = singleItem(line);
  if (!item) return std::nullopt;
  return parseNumberItem(*item);
}

std::optional<std::string> textAnswer(std::string_view line) {
  const auto item = singleItem(line);
  if (!item) return std::nullopt;
  return parseTextItem(*item);
}

bool isEmptyAnswer(std::string_view line) {
  return trimBlanks(line).empty();
}

}  // namespace tibo::pc
