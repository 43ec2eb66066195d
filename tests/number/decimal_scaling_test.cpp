// integer x 10^power with one extended operation: the same answer from the
// software arithmetic as from the x87 unit, bit for bit (and the same refusals
// where the operation cannot decide), and every answer the correctly rounded
// double of the exact decimal value.
#include "number/decimal_scaling.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "core/native_extended.h"
#include "core/soft_extended.h"
#include "support/bits.h"

namespace velunor {
namespace {

// The correctly rounded double of integer x 10^power, from a decimal text
// of the exact value read by the C++ library (which rounds correctly and
// does not look at the locale).
double libraryReading(std::uint64_t integer, int power) {
  const std::string text = std::to_string(integer) + "e" + std::to_string(power);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Integers of every length up to 20 digits, most of them of 16 to 19 digits
// (numbers written in full), and the largest ones, above 2^63.
std::uint64_t randomInteger(std::mt19937_64& random) {
  const std::uint64_t kind = random() % 4;
  const std::uint64_t bits = random();
  if (kind == 0) return bits >> (random() % 64);           // any length
  if (kind == 1) return bits;                              // 2^63 and above half the time
  return 1000000000000000u + bits % 9999000000000000000u;  // 16 to 19 digits
}

TEST(DecimalScaling, SoftwareIntegersAndSignificandsAreTheFormatsOwn) {
  const std::uint64_t cases[] = {
      0,
      1,
      (std::uint64_t{1} << 53) + 1,  // beyond a double's precision
      std::uint64_t{1} << 63,
      (std::uint64_t{1} << 63) + 1,  // the fix-up a native conversion needs from 2^63 on
      ~std::uint64_t{0},             // 2^64 - 1: all 64 bits
  };
  for (const std::uint64_t integer : cases) {
    SCOPED_TRACE(integer);
    const SoftExtended soft = SoftExtended::fromInteger(integer);
    EXPECT_EQ(integer << (integer == 0 ? 0 : std::countl_zero(integer)), soft.significand());
    // Divided by one: rounds nothing, so the double is the integer's own.
    EXPECT_SAME_DOUBLE(static_cast<double>(integer),
                       (soft / SoftExtended::fromInteger(1)).toDouble());
  }
}

// On every target, with or without an x87 unit: each answer the software
// arithmetic gives is the correctly rounded double.
TEST(DecimalScaling, SoftwareAnswersRoundCorrectly) {
  std::mt19937_64 random(20261216);
  for (int k = 0; k < 100000; ++k) {
    const std::uint64_t integer = randomInteger(random);
    const int power = static_cast<int>(random() % 55) - kMaxScalingPower;
    const std::optional<double> soft = scaledDecimal<SoftExtended>(integer, power);
    if (!soft) continue;
    SCOPED_TRACE(std::to_string(integer) + "e" + std::to_string(power));
    EXPECT_SAME_DOUBLE(libraryReading(integer, power), *soft);
  }
}

#ifdef VELUNOR_HAS_NATIVE_EXTENDED

TEST(DecimalScaling, SoftwareAndNativeAgreeBitForBitAndRoundCorrectly) {
  std::mt19937_64 random(20261215);
  long undecided = 0;
  for (int k = 0; k < 200000; ++k) {
    const std::uint64_t integer = randomInteger(random);
    const int power = static_cast<int>(random() % 55) - kMaxScalingPower;
    const std::optional<double> soft = scaledDecimal<SoftExtended>(integer, power);
    const std::optional<double> native = scaledDecimal<NativeExtended>(integer, power);
    SCOPED_TRACE(std::to_string(integer) + "e" + std::to_string(power));
    ASSERT_EQ(native.has_value(), soft.has_value());
    EXPECT_EQ(NativeExtended::fromInteger(integer).significand(),
              SoftExtended::fromInteger(integer).significand());
    if (!native) {
      ++undecided;
      continue;
    }
    EXPECT_SAME_DOUBLE(*native, *soft);
    EXPECT_SAME_DOUBLE(libraryReading(integer, power), *native);
  }
  // About one result in 2048 lands halfway between two doubles.
  EXPECT_GT(undecided, 0);
}

#endif

// Values whose one extended operation lands exactly halfway between two
// doubles are left to the exact reader: the operation alone cannot tell on
// which side the exact value lies.
TEST(DecimalScaling, AResultHalfwayBetweenTwoDoublesIsLeftUndecided) {
  struct Undecided {
    std::uint64_t integer;
    int power;
  };
  const Undecided cases[] = {
      {9007199254740993u, 0},       // 2^53 + 1 exactly: halfway indeed
      {45035996273704965u, -1},     // 2^52 + 1/2 exactly, after a division by 5
      {3689348814741910733u, 1},    // 2^64 + 2^11 + 1 goes to the even 2^64 + 2^11
      {8763816356679328563u, 1},    // a product just below a halfway point
      {8898090533090139975u, -19},  // a quotient just below one
      {8973884357535378160u, -27},  // a quotient just above one, at the smallest power
  };
  for (const Undecided& c : cases) {
    SCOPED_TRACE(std::to_string(c.integer) + "e" + std::to_string(c.power));
    EXPECT_FALSE(scaledDecimal<SoftExtended>(c.integer, c.power).has_value());
#ifdef VELUNOR_HAS_NATIVE_EXTENDED
    EXPECT_FALSE(scaledDecimal<NativeExtended>(c.integer, c.power).has_value());
#endif
  }
}

}  // namespace
}  // namespace velunor
