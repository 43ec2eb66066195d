// A decimal number of few significant digits and a moderate power of ten,
// rounded correctly to double in one operation: the reader's fast paths.
// One in double itself, for what people type (an integer up to 2^53 and a
// power from -22 to 22), where double arithmetic rounds once; one in an
// extended type, for up to 19 significant digits and a power from -27 to 27
// (the texts other programs write, 17 digits in full), written over any
// extended type, so that the x87 unit and the software arithmetic give the
// same bits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace velunor {

// 10^0 to 10^22: every one an exact double.
inline constexpr std::array<double, 23> kExactPowersOfTen{
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// integer x 10^power for an integer up to 2^53 and a power from -22 to 22:
// both are exact doubles, so one IEEE multiplication or division rounds their
// product correctly (where double arithmetic is done in double).
inline constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
inline double exactlyScaled(std::uint64_t integer, long power) {
  const double mantissa = static_cast<double>(integer);
  return power >= 0 ? mantissa * kExactPowersOfTen[static_cast<std::size_t>(power)]
                    : mantissa / kExactPowersOfTen[static_cast<std::size_t>(-power)];
}

// 5^0 to 5^27: every power of five below 2^64, exact as a 64-bit significand.
inline constexpr std::array<std::uint64_t, 28> kPowersOfFive = [] {
  std::array<std::uint64_t, 28> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 5;
  return powers;
}();

// 2^-27 to 2^27 as doubles, 2^k at index k + 27.
inline constexpr std::array<double, 55> kPowersOfTwo = [] {
  std::array<double, 55> powers{};
  powers[27] = 1;
  for (std::size_t k = 28; k < powers.size(); ++k) powers[k] = powers[k - 1] * 2;
  for (std::size_t k = 27; k-- > 0;) powers[k] = powers[k + 1] / 2;
  return powers;
}();

inline constexpr int kMaxScalingPower = 27;

// integer x 10^power, correctly rounded to double, for a power from -27 to 27;
// nothing when one extended operation cannot decide it.
template <class X>
std::optional<double> scaledDecimal(std::uint64_t integer, int power) {
  [[maybe_unused]] const typename X::ArithmeticScope scope;
  // 1. 10^power = 5^power x 2^power: the integer and 5^|power| are exact in the
  //    extended format, so one multiplication or division rounds
  //    integer x 5^power once, to a 64-bit significand.
  const X five =
      X::fromInteger(kPowersOfFive[static_cast<std::size_t>(power < 0 ? -power : power)]);
  const X x = power >= 0 ? X::fromInteger(integer) * five : X::fromInteger(integer) / five;
  // 2. That rounding moves the value to or toward the nearest extended value
  //    but never across one, and every double and every midpoint between two
  //    doubles is an extended value: so rounding on to double gives the
  //    correct double unless it landed exactly on a midpoint (the last 11 of
  //    64 bits 10000000000; the value lies far inside the normal range, from
  //    5^-27 to 2^127), where the exact value may lie on either side.
  if ((x.significand() & 0x7FF) == 0x400) return std::nullopt;
  // 3. Scaling by 2^power is exact in double: the result stays normal.
  const int twoIndex = power + kMaxScalingPower;
  return x.toDouble() * kPowersOfTwo[static_cast<std::size_t>(twoIndex)];
}

}  // namespace velunor
