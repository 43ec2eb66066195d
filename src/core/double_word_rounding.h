// The fast path's rounding decision: a value known as a double word y
// within a bound `error` of the true result, rounded to the nearest double
// and to 15 significant digits where the bound decides both, and nothing
// where the true value might lie on the other side of a rounding boundary
// (the exact path then decides). Never a wrong answer: each step's own
// roundings are in the bound, and the comparisons round monotonically.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/double_word.h"
#include "core/exact_conversion.h"
#include "core/power_of_ten_words.h"

namespace velunor::exact {

// Where only a half of the 15th digit is left undecided, the double
// decided: the true result may lie on (away - 1/2) x 10^(exponent - 14), in
// magnitude, and a result exactly on it is `value` with the digits `away`
// (half away from zero), from 10^14 + 1 to 10^15.
struct DecimalHalf {
  double value = 0;
  std::uint64_t away = 0;  // 0: not undecided so
  int exponent = 0;
};

// y.hi + y.lo within `error` of the true result; nothing for |y.hi| outside
// 2^-880 to 2^990, where the steps would come near underflow or overflow.
// Where it says nothing for a half of the 15th digit alone, `half` (when
// given) says which half. Its products fused (kFused) or not, to be inlined
// into a fast path built for its processor; both give the same answers.
template <bool kFused>
VELUNOR_ALWAYS_INLINE std::optional<ExactResult> roundDoubleWordWith(DoubleWord y, double error,
                                                                    DecimalHalf* half) {
  const double a = std::fabs(y.hi);
  if (!(a >= 0x1p-880 && a <= 0x1p990)) return std::nullopt;
  // 1. The nearest double is y.hi when the true value, within `error` of
  //    y.hi + y.lo, stays strictly inside the half gaps on both sides
  //    (below a power of two the gap is half as wide). The comparisons
  //    round monotonically against powers of two, so they never say yes
  //    wrongly.
  const double lo = y.hi < 0 ? -y.lo : y.lo;  // toward the larger magnitude
  //    The neighbours of a, a positive normal double, are the doubles of
  //    the next and the previous bit pattern.
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const double halfUp = (std::bit_cast<double>(bits + 1) - a) / 2;
  const double halfDown = (a - std::bit_cast<double>(bits - 1)) / 2;
  if (!(lo + error < halfUp && error - lo < halfDown)) return std::nullopt;
  ExactResult result;
  result.value = y.hi;
  // 2. floor(log10 |y|), from the binary exponent and one comparison; near a
  //    power of ten it may be one off, which step 4 finds.
  //    The binary exponent is the bits' own (a is normal).
  const int e2 = static_cast<int>(bits >> 52) - 1023;
  int e10 = static_cast<int>(std::floor(e2 * 0.30102999566398120));
  if (a >= powerOfTenWord(e10 + 1).hi) ++e10;
  // 3. t = |y| x 10^(14 - e10), from 10^14 to 10^15, off by at most the
  //    scaled bound plus the product's 2^-102.5 (under 2^-52 at 10^15); the
  //    slack of 2^-46 covers that and the few roundings below.
  const DoubleWord p = powerOfTenWord(14 - e10);
  const DoubleWord t = times<kFused>({a, lo}, p);
  const double tError = 2 * error * p.hi + 0x1p-46;
  // 4. Round t half away from zero: its integer part and the fraction
  //    beside it, undecided within tError of a half.
  const double whole = std::floor(t.hi);
  const double g = (t.hi - whole) + t.lo + 0.5;  // from about -0.1 to 1.6
  const double step = std::floor(g);
  const auto digits =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(whole) + static_cast<std::int64_t>(step));
  const bool halfBelow = g - step <= tError, halfAbove = step + 1 - g <= tError;
  if (halfBelow || halfAbove) {
    //    The half between digits - 1 and digits, or between digits and
    //    digits + 1; only one of them, and with 15 digits on both sides.
    const std::uint64_t away = halfAbove ? digits + 1 : digits;
    if (half != nullptr && halfBelow != halfAbove && away > 100000000000000u &&
        away <= 1000000000000000u) {
      *half = {y.hi, away, e10};
    }
    return std::nullopt;
  }
  if (digits == 1000000000000000u) {
    result.digits = 100000000000000u;
    ++e10;
  } else if (digits < 100000000000000u || digits > 1000000000000000u) {
    return std::nullopt;
  } else {
    result.digits = digits;
  }
  result.hasDigits = true;
  result.exponent = e10;
  return result;
}


}  // namespace velunor::exact
