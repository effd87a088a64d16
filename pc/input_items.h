#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tibo::pc {

// The items of a typed answer line, split at commas outside double quotes. An empty line is one
// empty item.
std::vector<std::string_view> splitInputItems(std::string_view line);

// The one number syntax of typed answers and level files, for an item without blanks around it:
// a sign, digits with an optional point (at least one digit), and an optional E or D exponent with
// its own sign and at least one digit. A value too small for a double reads as zero (keeping its
// sign); one too large for it is TooLarge.
struct ScannedNumber {
  enum class Kind { Number, NotANumber, TooLarge };
  Kind kind;
  double value = 0;
};
ScannedNumber scanNumber(std::string_view item);

// A number item: blanks around it, then a sign, digits with an optional point, and an optional E or
// D exponent. Empty or blank gives 0. Anything else (or a value beyond double range) is refused.
std::optional<double> parseNumberItem(std::string_view item);
// A text item: in double quotes it keeps everything up to the closing quote, after which only
// blanks may follow; unquoted it loses its leading and trailing blanks.
std::optional<std::string> parseTextItem(std::string_view item);

// A whole answer line read as exactly one item; nullopt means "Redo from start". An integer is
// the number rounded half to even and must lie in -32768..32767.
std::optional<int16_t> integerAnswer(std::string_view line);
// A line of exactly `count` integer items, as "300, 200".
std::optional<std::vector<int16_t>> integerAnswers(std::string_view line, size_t count);
std::optional<double> numberAnswer(std::string_view line);
std::optional<std::string> textAnswer(std::string_view line);
// Nothing but blanks was typed: the answer that a question with a default takes as that default.
bool isEmptyAnswer(std::string_view line);

}  // namespace tibo::pc
