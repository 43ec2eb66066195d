// The 80-bit extended format (64-bit significand) in portable integer code,
// for targets whose long double is not that format (MSVC, AArch64, ...).
//
// Every operation rounds once to a 64-bit significand, ties to even, exactly
// as the x87 unit does with precision control at 64 bits. The exponent is kept
// in a plain int: from a double input the converters' few steps stay many
// thousands of binary orders away from the extended format's exponent limits,
// so those limits are never reached and are not modelled.
#pragma once

#include <cstdint>

namespace velunor {

class SoftExtended {
 public:
  // Integer code only: the floating-point environment plays no part.
  struct ArithmeticScope {};

  SoftExtended() = default;
  // Exact: every double, subnormals included, fits a 64-bit significand.
  SoftExtended(double value);  // NOLINT(google-explicit-constructor): widening is exact

  // Exact: every 64-bit integer fits the 64-bit significand.
  static SoftExtended fromInteger(std::uint64_t value);

  friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);

  // The 64-bit significand: bit 63 set for a nonzero value, zero for zero.
  std::uint64_t significand() const { return significand_; }

  // Rounds to double, ties to even; a tiny value becomes subnormal or zero
  // silently. Throws EOverflow when the rounded magnitude exceeds the largest
  // finite double.
  double toDouble() const;

 private:
  SoftExtended(bool negative, std::int32_t exponent, std::uint64_t significand)
      : negative_(negative), exponent_(exponent), significand_(significand) {}

  friend struct SoftExtendedOps;

  // value = significand * 2^(exponent - 63); a nonzero significand has bit 63
  // set, a zero significand is a zero of the given sign.
  bool negative_ = false;
  std::int32_t exponent_ = 0;
  std::uint64_t significand_ = 0;
};

}  // namespace velunor
