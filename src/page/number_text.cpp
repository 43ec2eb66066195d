#include "page/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/exceptions.h"

namespace velunor {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void notANumber(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// The smallest magnitude that rounds beyond the extended format's largest
// value (2^16384 - 2^16319), a 4933-digit integer: its first 50 digits.
// A text agreeing with all 50 counts as beyond the range.
constexpr std::string_view kExtendedLimitDigits =
    "11897314953572317650535115898294886679662540046955";
constexpr long kExtendedLimitExponent = 4933;  // value < 10^4933

// Enough significant digits to decide any rounding to double exactly (767
// would do); the rest only tell whether anything nonzero follows.
constexpr std::size_t kMaxSignificantDigits = 800;

}  // namespace

// The value is the correctly rounded double of the decimal number: the text is
// checked and its significant digits collected here, in one pass, and
// std::from_chars rounds them. The extended format matters only for the line
// between "not a number" and "overflow", which is decided on the decimal digits.
double readNumber(std::string_view text, char decimalSeparator) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  // 1. Leading blanks: the space only.
  while (i < n && text[i] == ' ') ++i;
  // 2. An optional sign, directly followed by the number.
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // 3. Integer digits, then an optional separator with fraction digits; at
  //    least one digit or the separator must stand here.
  const std::size_t mantissaStart = i;
  while (i < n && isDigit(text[i])) ++i;
  const std::size_t integerEnd = i;
  std::size_t fractionStart = i, fractionEnd = i;
  if (i < n && text[i] == decimalSeparator) {
    fractionStart = ++i;
    while (i < n && isDigit(text[i])) ++i;
    fractionEnd = i;
  }
  if (i == mantissaStart) notANumber(text);
  // 4. Exponent: digits are read only while the exponent so far is below 500;
  //    a marker without digits counts as 0.
  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    while (i < n && isDigit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
    if (exponentNegative) exponent = -exponent;
  }
  // 5. Trailing blanks, then the end: anything left over is not a number.
  while (i < n && text[i] == ' ') ++i;
  if (i != n) notANumber(text);

  // 6. Collect the significant digits (first nonzero to last nonzero) into a
  //    bounded buffer, and the decimal exponent of the first one.
  std::string digits;
  digits.reserve(kMaxSignificantDigits + 1);
  long firstDigitExponent = 0;  // the value is 0.d1d2... x 10^firstDigitExponent
  bool seenNonzero = false, moreNonzero = false;
  std::size_t pendingZeros = 0;
  long position = static_cast<long>(integerEnd - mantissaStart);  // digits before the separator
  const auto take = [&](char c) {
    if (!seenNonzero) {
      if (c == '0') {
        --position;
        return;
      }
      seenNonzero = true;
      firstDigitExponent = position;
    }
    if (c == '0') {
      ++pendingZeros;  // kept only if a nonzero digit follows
      return;
    }
    if (digits.size() + pendingZeros + 1 > kMaxSignificantDigits) {
      moreNonzero = true;
      return;
    }
    digits.append(pendingZeros, '0');
    pendingZeros = 0;
    digits.push_back(c);
  };
  for (std::size_t k = mantissaStart; k < integerEnd; ++k) take(text[k]);
  for (std::size_t k = fractionStart; k < fractionEnd; ++k) take(text[k]);
  if (digits.empty()) return negative ? -0.0 : 0.0;
  const long decimalExponent = firstDigitExponent + exponent;

  // 7. Far outside the double range the answer is known without rounding.
  const double zero = negative ? -0.0 : 0.0;
  if (decimalExponent < -400) return zero;
  if (decimalExponent > kExtendedLimitExponent ||
      (decimalExponent == kExtendedLimitExponent &&
       std::string_view(digits).substr(0, kExtendedLimitDigits.size()) >= kExtendedLimitDigits)) {
    notANumber(text);
  }
  if (decimalExponent > 400) throw EOverflow();

  // 8. Round "d.ddd[1]e(E-1)"; a final 1 stands for the nonzero digits cut off.
  std::string scientific;
  scientific.reserve(digits.size() + 16);
  scientific.push_back(digits[0]);
  scientific.push_back('.');
  scientific.append(digits, 1);
  if (moreNonzero) scientific.push_back('1');
  scientific.push_back('e');
  scientific += std::to_string(decimalExponent - 1);
  double magnitude = 0;
  const auto [end, error] =
      std::from_chars(scientific.data(), scientific.data() + scientific.size(), magnitude);
  if (error == std::errc::result_out_of_range) {
    if (decimalExponent < 0) return zero;  // below half the smallest subnormal
    throw EOverflow();
  }
  return negative ? -magnitude : magnitude;
}

std::string writeNumber(double value, char decimalSeparator) {
  // 1. Zero of either sign.
  if (value == 0) return "0";
  // 2. The first 18 significant digits, "d.ddddddddddddddddde+XX".
  std::array<char, 40> buffer{};
  const auto written =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                    std::chars_format::scientific, 17);
  std::array<char, 18> digits{};
  digits[0] = buffer[0];
  std::copy_n(buffer.data() + 2, 17, digits.data() + 1);
  int exponent = 0;  // of d1, scientific; from_chars takes no "+"
  std::from_chars(buffer.data() + 21, written.ptr, exponent);
  if (buffer[20] == '-') exponent = -exponent;
  // 3. Round to 15 digits, half away from zero, carrying as far as needed.
  int count = 15;
  if (digits[15] >= '5') {
    int k = 14;
    while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') digits[static_cast<std::size_t>(k--)] = '0';
    if (k >= 0) {
      ++digits[static_cast<std::size_t>(k)];
    } else {
      digits[0] = '1';  // 99...9 became 100...0: one more integer digit
      ++exponent;
    }
  }
  // 4. Drop trailing zeros.
  while (count > 1 && digits[static_cast<std::size_t>(count - 1)] == '0') --count;
  const auto digit = [&](int k) { return digits[static_cast<std::size_t>(k)]; };

  std::string text;
  text.reserve(24);
  if (value < 0) text.push_back('-');
  const int e = exponent + 1;  // the value is 0.d1...dk x 10^e
  if (e >= -3 && e <= 15) {
    // 5a. Fixed notation.
    if (e <= 0) {
      text.push_back('0');
      text.push_back(decimalSeparator);
      text.append(static_cast<std::size_t>(-e), '0');
      for (int k = 0; k < count; ++k) text.push_back(digit(k));
    } else {
      for (int k = 0; k < e; ++k) text.push_back(k < count ? digit(k) : '0');
      if (count > e) {
        text.push_back(decimalSeparator);
        for (int k = e; k < count; ++k) text.push_back(digit(k));
      }
    }
  } else {
    // 5b. Scientific: "E", a minus only when negative, no leading zeros.
    text.push_back(digit(0));
    if (count > 1) {
      text.push_back(decimalSeparator);
      for (int k = 1; k < count; ++k) text.push_back(digit(k));
    }
    text.push_back('E');
    text += std::to_string(e - 1);
  }
  return text;
}

std::string writeShortestNumber(double value, char decimalSeparator) {
  std::array<char, 40> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string text(buffer.data(), written.ptr);
  std::replace(text.begin(), text.end(), '.', decimalSeparator);
  return text;
}

}  // namespace velunor
