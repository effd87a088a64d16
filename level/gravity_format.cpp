#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "level/level_file.h"
#include "pc/failure.h"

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

DecimalDigits roundToSignificantDigits(double magnitude) {
  std::array<char, ExactFractionDigits + 16> text{};
  std::snprintf(text.data(), text.size(), "%.*e", ExactFractionDigits, magnitude);
  // text: d.ddd...e[+-]XX
  std::string digits;
  digits += text[0];
  digits.append(text.data() + 2, SignificantDigits - 1);
  const char next = text[SignificantDigits + 1];
  int leadingPower = std::atoi(text.data() + 2 + ExactFractionDigits + 1);

  if (next >= '5') {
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
    throw Failure(error_number::IllegalFunctionCall,
                  "illegal function call: a gravity that is not a finite number");
  }
  if (value == 0) return "0";
  const DecimalDigits d = roundToSignificantDigits(std::fabs(value));
  const int n = static_cast<int>(d.digits.size());
  const bool plain = std::abs(d.exponent) <= PlainDigitLimit && n + d.exponent <= PlainDigitLimit;
  const std::string magnitude = plain ? plainNotation(d) : exponentNotation(d);
  return value < 0 ? "-" + magnitude : magnitude;
}

}  // namespace tibo
