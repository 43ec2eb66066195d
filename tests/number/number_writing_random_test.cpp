// writeNumber on many random doubles against an independent reading of the
// rule: glibc's exact "%.17e" gives 18 correctly rounded digits, rounded at the
// 15th half away from zero.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "number/number_text.h"
#include "support/bits.h"

namespace velunor {
namespace {

struct Decimal {
  std::string digits;  // no trailing zeros
  int exponent;        // of the first digit
  bool operator==(const Decimal&) const = default;
};

Decimal reference(double magnitude) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17e", magnitude);
  std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
  int exponent = std::atoi(buffer + 20);
  digits.resize(15);
  if (buffer[2 + 14] >= '5') {  // the 16th significant digit
    int k = 14;
    while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9')
      digits[static_cast<std::size_t>(k--)] = '0';
    if (k >= 0) {
      ++digits[static_cast<std::size_t>(k)];
    } else {
      digits = "1" + digits.substr(0, 14);
      ++exponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

Decimal parse(const std::string& text) {
  std::string digits;
  int exponent = 0;
  std::size_t i = text[0] == '-' ? 1 : 0;
  int pointAt = -1;
  for (; i < text.size() && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      pointAt = static_cast<int>(digits.size());
    } else {
      digits.push_back(text[i]);
    }
  }
  const int integerDigits = pointAt < 0 ? static_cast<int>(digits.size()) : pointAt;
  if (i < text.size()) exponent = std::atoi(text.c_str() + i + 1);
  const std::size_t first = digits.find_first_not_of('0');
  exponent += integerDigits - 1 - static_cast<int>(first);
  digits = digits.substr(first);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

TEST(WriteNumberRandom, AgreesWithTheEighteenDigitRuleOnRandomDoubles) {
  std::mt19937_64 engine(1215);
  for (int k = 0; k < 300000; ++k) {
    double value;
    if (k % 2 == 0) {
      // Any finite double, every exponent equally likely.
      do {
        value = testing::fromBits(engine());
      } while (!std::isfinite(value) || value == 0);
    } else if (k % 4 == 1) {
      // Where people's results live: 1e-3 to 1e16. One draw a statement: the
      // order of two in one expression is the compiler's choice.
      const std::uint64_t significand = (engine() >> 11) + 1;
      const int exponent = static_cast<int>(engine() % 108) - 63;
      value = std::ldexp(static_cast<double>(significand), exponent);
    } else {
      // Scientific data: 2^-125 to 2^130, across the writer's integer paths
      // for small and large magnitudes and their edges.
      const std::uint64_t significand = (engine() >> 11) + 1;
      const int exponent = static_cast<int>(engine() % 256) - 178;
      value = std::ldexp(static_cast<double>(significand), exponent);
    }
    const std::string text = writeNumber(value, '.');
    SCOPED_TRACE(testing::describe(value) + " -> " + text);
    ASSERT_EQ(reference(std::fabs(value)), parse(text));
    ASSERT_EQ(value < 0, text[0] == '-');
  }
}

// The edges of the writer's integer paths, and a double either side of each:
// where one path ends and the next begins.
TEST(WriteNumberRandom, AgreesWithTheEighteenDigitRuleAtTheEdgesOfItsPaths) {
  const double edges[] = {
      0x1p-120,
      0x1p-6,  // small magnitudes in integers of 192 bits
      0x1p52,
      0x1p127,  // large ones in 128 bits
      1e17,
      1e18,
      1e-30,
      1e30,  // where the digits' count changes
      4.5035996273704955e15,
      9.999999999999999e22,
      1e23,
      123456789012345678.0,
  };
  for (const double edge : edges) {
    for (const double value : {std::nextafter(edge, 0.0), edge, std::nextafter(edge, HUGE_VAL)}) {
      const std::string text = writeNumber(value, '.');
      SCOPED_TRACE(testing::describe(value) + " -> " + text);
      EXPECT_EQ(reference(value), parse(text));
    }
  }
}

}  // namespace
}  // namespace velunor
