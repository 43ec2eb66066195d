// A decimal number of up to 19 significant digits and a moderate power of ten,
// rounded correctly to double with one operation in an extended type: the
// reader's fast path for the texts other programs write (17 digits in full).
// Written over any extended type, so that the x87 unit and the software
// arithmetic give the same bits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace velunor {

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
