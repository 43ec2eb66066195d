// Texts longer than the reader keeps, checked against exact decimal values
// worked out in the test: the reader keeps 800 significant digits and one
// digit that stands for everything nonzero after them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "core/exceptions.h"
#include "number/number_text.h"
#include "support/bits.h"
#include "support/exact_decimal.h"

namespace velunor {
namespace {

using testing::ExactDecimal;
using testing::exactDecimal;
using testing::withPoint;

std::string zeros(std::size_t count) {
  return std::string(count, '0');
}

std::string shortened(const std::string& text) {
  return text.size() <= 60 ? text
                           : text.substr(0, 40) + "... (" + std::to_string(text.size()) + " chars)";
}

struct LongCase {
  std::string text;
  double expected;
};

// Fixed fault: zeros still pending when the digit buffer filled up were never
// written, so the digit standing for the rest landed right after the last
// stored nonzero digit: "1." + 799 zeros + "1" read as 1.1.
TEST(ReadLongNumber, FaultZerosPendingAtTheBufferEndWereDropped) {
  const LongCase cases[] = {
      {"1." + zeros(798) + "1", 1},  // the 1 is the 800th digit: still kept
      {"1." + zeros(799) + "1", 1},  // the 801st: one past the buffer
      {"1." + zeros(5000) + "1", 1},      {"2" + zeros(900) + "5e-901", 2},
      {"-3" + zeros(799) + "7e-800", -3}, {"0.5" + zeros(4000) + "1", 0.5},
      {"1" + zeros(1000) + "e-1000", 1},  // zeros only after the 1: exactly 1
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(shortened(c.text));
    EXPECT_SAME_DOUBLE(c.expected, readNumber(c.text, '.'));
  }
}

// The double d = m x 2^e split into its integer significand and exponent.
struct Binary {
  std::uint64_t m;
  int e;
};
Binary split(double d) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074};
  return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// Random positive finite doubles below the largest; half of them near 1 with
// few significand bits, so that their exact texts are short and end long
// before the buffer does.
double randomDouble(std::mt19937_64& random) {
  std::uint64_t bits = random() % 0x7FEFFFFFFFFFFFFFu;
  if (random() % 2 == 0) {
    const std::uint64_t biased = 1003 + random() % 80;           // 2^-20 to 2^59
    const unsigned keep = static_cast<unsigned>(random() % 20);  // significand bits kept
    bits = (biased << 52) |
           (bits & ((std::uint64_t{1} << 52) - 1) & ~((std::uint64_t{1} << (52 - keep)) - 1));
  }
  return std::bit_cast<double>(bits);
}

// Each case puts a run of zeros across the 800th significant digit, then a
// last digit somewhere from the 700th to the 5000th, beside an exact double
// or an exact midpoint between two neighbouring doubles.
TEST(ReadLongNumber, TextsOfUpToFiveThousandDigitsRoundCorrectly) {
  std::mt19937_64 random(20261215);
  for (int round = 0; round < 240; ++round) {
    const double d = randomDouble(random);
    const double up = std::nextafter(d, std::numeric_limits<double>::infinity());
    const Binary b = split(d);
    // 1. The exact text of d, or of the midpoint (2m + 1) x 2^(e-1) above it.
    const bool midpoint = round % 2 == 1;
    const ExactDecimal exact =
        midpoint ? exactDecimal(2 * b.m + 1, b.e - 1) : exactDecimal(b.m, b.e);
    const std::size_t significant = exact.digits.size();
    // 2. The position of the last digit: from the 700th to the 5000th.
    const std::size_t last =
        std::max<std::size_t>(significant + 1, 700 + static_cast<std::size_t>(random() % 4301));
    const std::size_t padding = last - significant - 1;
    const int kind = static_cast<int>(random() % 3);
    std::string digits = exact.digits;
    double expected = d;
    if (kind == 0) {  // a little above: d, or the upper neighbour past a midpoint
      digits += zeros(padding) + "1";
      expected = midpoint ? up : d;
    } else if (kind == 1) {  // exactly the number: a midpoint goes to the even one
      digits += zeros(padding + 1);
      expected = midpoint && (std::bit_cast<std::uint64_t>(d) & 1) != 0 ? up : d;
    } else {                    // a little below: the last digit one less, then nines
      if (!midpoint) continue;  // below an exact double is another double's business
      digits = testing::minus(digits, "1") + std::string(padding + 1, '9');
    }
    const std::string text =
        withPoint(digits, exact.fractionDigits + static_cast<int>(padding) + 1);
    SCOPED_TRACE("case " + std::to_string(round) + " kind " + std::to_string(kind) + ": " +
                 shortened(text));
    EXPECT_SAME_DOUBLE(expected, readNumber(text, '.'));
    EXPECT_SAME_DOUBLE(-expected, readNumber("-" + text, '.'));
  }
}

// The decimal digits of 2^16384 - 2^16319, the midpoint between the extended
// format's largest value and 2^16384: from there on a value rounds beyond it.
const std::string& limitDigits() {
  static const std::string digits =
      testing::minus(testing::powerOfTwo(16384), testing::powerOfTwo(16319));
  return digits;
}

// Fixed fault: "not a number" against "overflow" was decided on the limit's
// first 50 digits, so a number just below the limit read as not a number.
TEST(ReadLongNumber, FaultTheExtendedLimitWasDecidedOnFiftyDigits) {
  const std::string& limit = limitDigits();
  ASSERT_EQ(4933u, limit.size());
  ASSERT_EQ("118973149535723176505351158982948866796625400469556721", limit.substr(0, 54));
  std::string justBelow = limit;  // the limit minus one: its last digit is not 0
  ASSERT_NE('0', justBelow.back());
  justBelow.back() = static_cast<char>(justBelow.back() - 1);

  std::string aboveFarOut = limit.substr(0, 4001) + zeros(932);  // one more at the 4001st digit
  ASSERT_NE('9', aboveFarOut[4000]);
  ++aboveFarOut[4000];

  const char* overflowing[] = {
      "1.1897314953572317650535115898294886679662540046955e4932",  // 50 digits, below
      "1.18973149535723176505351158982948866796625400469556721e4932",
      "-1.18973149535723176505351158982948866796625400469556721e4932",
  };
  for (const char* text : overflowing) {
    SCOPED_TRACE(text);
    EXPECT_THROW(readNumber(text, '.'), EOverflow);
  }
  const std::string belowTexts[] = {
      justBelow,
      justBelow + "." + std::string(3000, '9'),
      "0." + justBelow + std::string(2000, '9') + "e4933",
      "000" + justBelow + "e0",
  };
  for (const std::string& text : belowTexts) {
    SCOPED_TRACE(shortened(text));
    EXPECT_THROW(readNumber(text, '.'), EOverflow);
  }

  const std::string notNumbers[] = {
      "1.18973149535723176505351158982948866796625400469556722e4932",
      limit,  // the midpoint itself goes to the even 2^16384
      "-" + limit,
      limit + ".",
      limit + "." + zeros(3000) + "1",
      "0." + limit + "e4933",
      aboveFarOut,  // above in a digit past the first 800
  };
  for (const std::string& text : notNumbers) {
    SCOPED_TRACE(shortened(text));
    EXPECT_THROW(readNumber(text, '.'), EConvertError);
  }
}

}  // namespace
}  // namespace velunor
