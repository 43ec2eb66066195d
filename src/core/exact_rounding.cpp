#include "core/exact_rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velunor::exact {

ExactResult roundRational(const Big& magnitude, const Big& divisor, bool negative, int nudge) {
  ExactResult result;
  if (magnitude.empty()) {
    // 1. Zero, or just beside it: a zero of the side it lies on.
    result.value = (nudge < 0 || (nudge == 0 && negative)) ? -0.0 : 0.0;
    return result;
  }
  const int away = negative ? -nudge : nudge;  // the nudge on the magnitude
  // 2. floor(log2): from the lengths, less one when the value lies below
  //    the power of two they give.
  long e2 = bitLength(magnitude) - bitLength(divisor);
  const bool below = e2 >= 0 ? compare(magnitude, shiftedLeft(divisor, e2)) < 0
                             : compare(shiftedLeft(magnitude, -e2), divisor) < 0;
  if (below) --e2;
  if (e2 >= 1024) {
    result.kind = ExactResult::Kind::Overflow;
    return result;
  }
  // 3. The units of the last place: 2^(e2-52), or 2^-1074 for a subnormal.
  const long unit = std::max(e2 - 52, -1074L);
  Big remainder;
  const Big scaledDivisor = unit > 0 ? shiftedLeft(divisor, unit) : divisor;
  std::uint64_t q = divide(unit < 0 ? shiftedLeft(magnitude, -unit) : magnitude, scaledDivisor,
                           remainder);
  // 4. To nearest; a tie to even, unless the nudge says which side.
  if (!remainder.empty()) {
    const int half = againstHalf(remainder, scaledDivisor);
    if (half > 0 || (half == 0 && (away > 0 || (away == 0 && (q & 1) != 0)))) ++q;
  }
  if (q == (std::uint64_t{1} << 53) && unit == 971) {
    result.kind = ExactResult::Kind::Overflow;  // rounded up to 2^1024
    return result;
  }
  const double m = std::ldexp(static_cast<double>(q), static_cast<int>(unit));
  result.value = negative ? -m : m;
  if (m == 0) return result;  // zero: written from the double

  // 5. 15 digits: floor(log10) is floor(e2 log10 2) or one more; the
  //    quotient by the right power of ten has 15 digits.
  int e10 = static_cast<int>(std::floor(static_cast<double>(e2) * 0.30102999566398120));
  for (;;) {
    const long t = 14 - e10;
    const Big n = t >= 0 ? multiply(magnitude, powerOfTen(t)) : magnitude;
    const Big d = t < 0 ? multiply(divisor, powerOfTen(-t)) : divisor;
    std::uint64_t digits = divide(n, d, remainder);
    if (digits >= 1000000000000000u || digits < 100000000000000u) {
      e10 += digits >= 1000000000000000u ? 1 : -1;
      continue;
    }
    // 6. Half away from zero on the magnitude; at a tie the nudge decides.
    if (!remainder.empty()) {
      const int half = againstHalf(remainder, d);
      if (half > 0 || (half == 0 && away >= 0)) ++digits;
    }
    if (digits == 1000000000000000u) {
      digits = 100000000000000u;
      ++e10;
    }
    result.hasDigits = true;
    result.digits = digits;
    result.exponent = e10;
    return result;
  }
}

DoubleWord doubleWord(const Big& n, const Big& d) {
  // 1. hi, the nearest double: q x 2^e.
  const double hi = roundRational(n, d, false, 0).value;
  int e = 0;
  const double fraction = std::frexp(hi, &e);
  const auto q = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  e -= 53;
  // 2. n / d - hi = (n 2^-e - q d) / (d 2^-e), exact; then rounded.
  const Big left = e < 0 ? shiftedLeft(n, -e) : n;
  Big right = multiply(fromSmall(q), d);
  if (e > 0) right = shiftedLeft(right, e);
  const Big divisor = e < 0 ? shiftedLeft(d, -e) : d;
  const Signed rest = addSigned({left, false}, {right, true});
  return {hi, roundRational(rest.magnitude, divisor, rest.negative, 0).value};
}

}  // namespace velunor::exact
