#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/failure.h"
#include "level/level_file.h"

namespace tibo {
namespace {

constexpr int SignificantDigits = 16;
constexpr int PlainDigitLimit = 16;

// Enough fraction digits for the exact decimal expansion of any double, so that the digit after
// the sixteenth is the true one and not already rounded by printf.
constexpr int ExactFractionDigits = 800;

struct DecimalDigits {
  std::string digits;  // d1..dn, no trailing zeros
  int exponent = 0;    // power of ten of dn
};

// Whether d1..dn x 10^exponent lies beyond the largest double, so that it would not read back.
bool beyondTheLargestDouble(const DecimalDigits& d) {
  const std::string spelled = d.digits + "e" + std::to_string(d.exponent);
  return std::isinf(std::strtod(spelled.c_str(), nullptr));
}

// The first 16 significant digits: rounded to nearest (a 17th digit of 5..9 rounds up), or cut off
// toward zero when `towardZero`.
DecimalDigits roundToSignificantDigits(double magnitude, bool towardZero) {
  std::array<char, ExactFractionDigits + 16> text{};
  std::snprintf(text.data(), text.size(), "%.*e", ExactFractionDigits, magnitude);
  // text: d.ddd...e[+-]XX
  std::string digits;
  digits += text[0];
  digits.append(text.data() + 2, SignificantDigits - 1);
  const char next = text[SignificantDigits + 1];
  int leadingPower = std::atoi(text.data() + 2 + ExactFractionDigits + 1);

  if (next >= '5' && !towardZero) {
    int i = SignificantDigits - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++leadingPower;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());
  return {digits, leadingPower - (count - 1)};
}

std::string plainNotation(const DecimalDigits& d) {
  const int n = static_cast<int>(d.digits.size());
  const int integerDigits = n + d.exponent;
  if (integerDigits <= 0) return "." + std::string(-integerDigits, '0') + d.digits;
  if (integerDigits >= n) return d.digits + std::string(integerDigits - n, '0');
  return d.digits.substr(0, integerDigits) + "." + d.digits.substr(integerDigits);
}

std::string exponentNotation(const DecimalDigits& d) {
  const int n = static_cast<int>(d.digits.size());
  const int power = d.exponent + n - 1;
  std::string out(1, d.digits[0]);
  if (n > 1) out += "." + d.digits.substr(1);
  out += power < 0 ? "D-" : "D+";
  const std::string powerDigits = std::to_string(std::abs(power));
  if (powerDigits.size() < 2) out += '0';
  return out + powerDigits;
}

}  // namespace

std::string formatGravity(double value) {
  if (!std::isfinite(value)) {
    throw files::Failure(files::error_number::IllegalFunctionCall,
                         "illegal function call: a gravity that is not a finite number");
  }
  if (value == 0) return "0";
  DecimalDigits d = roundToSignificantDigits(std::fabs(value), false);
  // Just below the largest double, rounding up leaves the range; the digits below it read back.
  if (beyondTheLargestDouble(d)) d = roundToSignificantDigits(std::fabs(value), true);
  const int n = static_cast<int>(d.digits.size());
  const bool plain = std::abs(d.exponent) <= PlainDigitLimit && n + d.exponent <= PlainDigitLimit;
  const std::string magnitude = plain ? plainNotation(d) : exponentNotation(d);
  return value < 0 ? "-" + magnitude : magnitude;
}

}  // namespace tibo
