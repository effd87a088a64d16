#include "pc/input_items.h"

#include <cmath>
#include <cstdlib>

namespace tibo::kit {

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

std::optional<std::string_view> singleItem(std::string_view line) {
  const auto items = splitInputItems(line);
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
      quoted = !quoted;
    } else if (line[i] == ',' && !quoted) {
      items.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  items.push_back(line.substr(start));
  return items;
}

std::optional<double> parseNumberItem(std::string_view item) {
  item = trimBlanks(item);
  if (item.empty()) return 0.0;
  std::string normal(item);
  size_t pos = 0;
  if (normal[pos] == '+' || normal[pos] == '-') ++pos;
  const size_t whole = digitsAt(normal, pos);
  pos += whole;
  size_t fraction = 0;
  if (pos < normal.size() && normal[pos] == '.') {
    fraction = digitsAt(normal, ++pos);
    pos += fraction;
  }
  if (whole + fraction == 0) return std::nullopt;
  if (pos < normal.size() && isExponentMark(normal[pos])) {
    normal[pos++] = 'E';
    if (pos < normal.size() && (normal[pos] == '+' || normal[pos] == '-')) ++pos;
    const size_t exponent = digitsAt(normal, pos);
    if (exponent == 0) return std::nullopt;
    pos += exponent;
  }
  if (pos != normal.size()) return std::nullopt;
  const double value = std::strtod(normal.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::string> parseTextItem(std::string_view item) {
  const std::string_view trimmed = trimBlanks(item);
  if (trimmed.empty() || trimmed.front() != '"') return std::string(trimmed);
  const std::string_view inside = trimmed.substr(1);
  const size_t close = inside.find('"');
  if (close == std::string_view::npos) return std::string(inside);
  if (!trimBlanks(inside.substr(close + 1)).empty()) return std::nullopt;
  return std::string(inside.substr(0, close));
}

std::optional<int16_t> integerAnswer(std::string_view line) {
  const auto item = singleItem(line);
  if (!item) return std::nullopt;
  const auto number = parseNumberItem(*item);
  if (!number) return std::nullopt;
  const double rounded = std::nearbyint(*number);
  if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
  return static_cast<int16_t>(rounded);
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

}  // namespace tibo::kit
