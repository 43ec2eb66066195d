// Big unsigned integers for the exact conversion: 32-bit limbs, least
// significant first, no leading zero limb (zero is empty). Schoolbook
// arithmetic: the numbers here have at most a few thousand digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velunor::exact {

using Big = std::vector<std::uint32_t>;

// A signed big integer: its magnitude and whether it is below zero.
struct Signed {
  Big magnitude;
  bool negative = false;
};

// Drops the leading zero limbs.
void trim(Big& a);
Big fromSmall(std::uint64_t value);
// a = a x factor + addend.
void multiplyAdd(Big& a, std::uint32_t factor, std::uint32_t addend);
Big multiply(const Big& a, const Big& b);
Big add(const Big& a, const Big& b);
// a -= b, for a >= b.
void subtract(Big& a, const Big& b);
Big subtracted(Big a, const Big& b);
Signed addSigned(const Signed& a, const Signed& b);
// -1, 0, +1.
int compare(const Big& a, const Big& b);
long bitLength(const Big& a);
Big shiftedLeft(const Big& a, long bits);
void shiftRightOne(Big& a);
// 10^n and 2^n, for n >= 0.
Big powerOfTen(long n);
Big powerOfTwo(long n);
// The digits of `digits` (all '0' to '9') appended to a as an integer.
void appendDigits(Big& a, std::string_view digits);
// The decimal digits of a ("0" for zero).
std::string decimalText(Big a);
// floor(n / d) and the remainder, for a quotient below 2^63: long division
// one bit at a time.
std::uint64_t divide(Big n, const Big& d, Big& remainder);
// Where a remainder leaves the quotient: below half a unit, at it, above it
// (-1, 0, +1).
int againstHalf(const Big& remainder, const Big& divisor);

}  // namespace velunor::exact
