#include "core/boundary_decision.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/exact_rounding.h"

namespace velunor::exact {
namespace {

// A signed fraction.
struct SignedFraction {
  Signed numerator;
  Big denominator;
};

// The exact value of a finite double, as a signed fraction with a power of
// two below.
SignedFraction exactDouble(double d) {
  int e = 0;
  const double f = std::frexp(std::fabs(d), &e);
  auto q = static_cast<std::uint64_t>(std::ldexp(f, 53));
  e -= 53;
  if (q == 0) return {{Big{}, std::signbit(d)}, Big{1}};
  while ((q & 1) == 0) {
    q >>= 1;
    ++e;
  }
  const Big n = fromSmall(q);
  if (e >= 0) return {{shiftedLeft(n, e), std::signbit(d)}, Big{1}};
  return {{n, std::signbit(d)}, powerOfTwo(-e)};
}

// (a + b) / 2 for fractions with powers of two below.
SignedFraction midpoint(const SignedFraction& a, const SignedFraction& b) {
  const Big& da = a.denominator;
  const Big& db = b.denominator;
  const bool aLarger = compare(da, db) >= 0;
  const Big& d = aLarger ? da : db;
  // Both over the larger power of two, which the smaller divides.
  const long shiftA = bitLength(d) - bitLength(da), shiftB = bitLength(d) - bitLength(db);
  const Signed sum = addSigned({shiftedLeft(a.numerator.magnitude, shiftA), a.numerator.negative},
                               {shiftedLeft(b.numerator.magnitude, shiftB), b.numerator.negative});
  return {sum, shiftedLeft(d, 1)};
}

// Doubles in their order, the two zeros apart: -0 just below +0.
std::int64_t orderKey(double d) {
  const auto bits = std::bit_cast<std::int64_t>(d);
  return bits >= 0 ? bits : -1 - (bits & INT64_MAX);
}

// The boundary between two results on either side of it (`low` below
// `high` in signed order) where the double changes; nothing when the
// doubles are the same or not neighbours.
std::optional<SignedFraction> binaryBoundary(const ExactResult& low, const ExactResult& high) {
  const bool lowOver = low.kind == ExactResult::Kind::Overflow;
  const bool highOver = high.kind == ExactResult::Kind::Overflow;
  if (lowOver && highOver) return std::nullopt;
  // The threshold of overflow: 2^1024 - 2^970, halfway past the largest double.
  const auto threshold = [](bool negative) {
    return SignedFraction{{subtracted(powerOfTwo(1024), powerOfTwo(970)), negative}, Big{1}};
  };
  if (highOver) return low.value == DBL_MAX ? std::optional(threshold(false)) : std::nullopt;
  if (lowOver) return high.value == -DBL_MAX ? std::optional(threshold(true)) : std::nullopt;
  if (orderKey(high.value) != orderKey(low.value) + 1) return std::nullopt;
  return midpoint(exactDouble(low.value), exactDouble(high.value));
}

// The boundary where the 15 digits change, for two results of one sign
// whose digits are neighbours; nothing otherwise.
std::optional<SignedFraction> decimalBoundary(const ExactResult& a, const ExactResult& b,
                                              bool negative) {
  if (!a.hasDigits || !b.hasDigits) return std::nullopt;
  if (a.digits == b.digits && a.exponent == b.exponent) return std::nullopt;
  const ExactResult& small = (a.exponent < b.exponent ||
                              (a.exponent == b.exponent && a.digits < b.digits))
                                 ? a
                                 : b;
  const ExactResult& large = &small == &a ? b : a;
  const bool neighbours =
      (large.exponent == small.exponent && large.digits == small.digits + 1) ||
      (large.exponent == small.exponent + 1 && small.digits == 999999999999999u &&
       large.digits == 100000000000000u);
  if (!neighbours) return std::nullopt;
  // (10 digits + 5) x 10^(exponent - 15).
  Big n = fromSmall(small.digits * 10 + 5);
  const long e = small.exponent - 15L;
  if (e >= 0) return SignedFraction{{multiply(n, powerOfTen(e)), negative}, Big{1}};
  return SignedFraction{{std::move(n), negative}, powerOfTen(-e)};
}

// The significant digits of a decimal number one at a time, zeros past the
// last.
class DigitCursor {
 public:
  explicit DigitCursor(const DecimalNumber& number)
      : integer_(number.integerDigits), fraction_(number.fractionDigits) {
    while (!integer_.empty() && integer_.front() == '0') integer_.remove_prefix(1);
    if (integer_.empty()) {
      while (!fraction_.empty() && fraction_.front() == '0') fraction_.remove_prefix(1);
    }
  }
  bool done() const { return integer_.empty() && fraction_.empty(); }
  // The next nine digits as one number.
  std::uint32_t nextNine() {
    std::uint32_t chunk = 0;
    for (int k = 0; k < 9; ++k) chunk = chunk * 10 + next();
    return chunk;
  }

 private:
  std::uint32_t next() {
    std::string_view& part = integer_.empty() ? fraction_ : integer_;
    if (part.empty()) return 0;
    const auto digit = static_cast<std::uint32_t>(part.front() - '0');
    part.remove_prefix(1);
    return digit;
  }
  std::string_view integer_, fraction_;
};

// floor(r / d) for r < d x 2^30, with r left as the remainder: the
// quotient estimated from the leading bits in doubles, then corrected.
std::uint32_t divideSmall(Big& r, const Big& d, Big& scratch) {
  if (compare(r, d) < 0) return 0;
  // 1. Each number's three leading limbs as a double (within 2^-50 of it),
  //    with the exponent of the lowest of them.
  const auto leading = [](const Big& a, long& exponent) {
    const std::size_t n = a.size();
    const std::size_t low = n > 3 ? n - 3 : 0;
    double value = 0;
    for (std::size_t k = n; k-- > low;) value = value * 4294967296.0 + a[k];
    exponent = static_cast<long>(low) * 32;
    return value;
  };
  long er = 0, ed = 0;
  const double estimate = std::ldexp(leading(r, er) / leading(d, ed), static_cast<int>(er - ed));
  auto q = static_cast<std::uint32_t>(std::max(0.0, std::floor(estimate)));
  // 2. q x d against r: off by at most one either way.
  const auto product = [&](std::uint32_t factor) {
    scratch = d;
    multiplyAdd(scratch, factor, 0);
  };
  product(q);
  while (compare(scratch, r) > 0) {
    --q;
    product(q);
  }
  subtract(r, scratch);
  while (compare(r, d) >= 0) {
    subtract(r, d);
    ++q;
  }
  return q;
}

// Compares the decimal number's magnitude with p / q (p, q > 0): -1, 0, +1.
// Linear in the number's digits.
int compareWithFraction(const DecimalNumber& number, long pointExponent, const Big& p,
                        const Big& q) {
  // 1. The number is 0.d1d2... x 10^pointExponent: compare 0.d1d2... with
  //    p / (q 10^pointExponent).
  Big r = pointExponent < 0 ? multiply(p, powerOfTen(-pointExponent)) : p;
  const Big d = pointExponent > 0 ? multiply(q, powerOfTen(pointExponent)) : q;
  if (compare(r, d) >= 0) return -1;  // the fraction is 1 or more
  // 2. Nine digits of each at a time.
  DigitCursor digits(number);
  Big scratch;
  while (!digits.done()) {
    multiplyAdd(r, 1000000000, 0);
    const std::uint32_t mine = digits.nextNine();
    const std::uint32_t theirs = divideSmall(r, d, scratch);
    if (mine != theirs) return mine < theirs ? -1 : 1;
  }
  return r.empty() ? 0 : -1;
}

// Compares two signed fractions.
int compareFractions(const SignedFraction& a, const SignedFraction& b) {
  const Signed left{multiply(a.numerator.magnitude, b.denominator), a.numerator.negative};
  const Signed right{multiply(b.numerator.magnitude, a.denominator), !b.numerator.negative};
  const Signed difference = addSigned(left, right);
  if (difference.magnitude.empty()) return 0;
  return difference.negative ? -1 : 1;
}

}  // namespace

std::optional<ExactResult> decideNearBoundary(const DecimalNumber& number, long pointExponent,
                                              const ExactResult& near, const ExactResult& far,
                                              const AffineMap& map) {
  // 1. The two ends in signed order, and the boundaries between them: one
  //    where the double changes, one where the 15 digits do.
  const ExactResult& low = number.negative ? far : near;
  const ExactResult& high = number.negative ? near : far;
  const bool doublesDiffer =
      low.kind != high.kind ||
      std::bit_cast<std::uint64_t>(low.value) != std::bit_cast<std::uint64_t>(high.value);
  const bool digitsDiffer = low.hasDigits != high.hasDigits || low.digits != high.digits ||
                            low.exponent != high.exponent;
  std::vector<SignedFraction> boundaries;
  if (doublesDiffer) {
    std::optional<SignedFraction> b = binaryBoundary(low, high);
    if (!b) return std::nullopt;
    boundaries.push_back(std::move(*b));
  }
  if (digitsDiffer && low.hasDigits && high.hasDigits) {
    if (std::signbit(low.value) != std::signbit(high.value)) return std::nullopt;
    std::optional<SignedFraction> b = decimalBoundary(low, high, std::signbit(low.value));
    if (!b) return std::nullopt;
    boundaries.push_back(std::move(*b));
  } else if (digitsDiffer && !doublesDiffer) {
    return std::nullopt;
  }
  if (boundaries.empty()) return std::nullopt;
  if (boundaries.size() == 2 && compareFractions(boundaries[0], boundaries[1]) > 0)
    std::swap(boundaries[0], boundaries[1]);
  // 2. The side of each boundary the value lies on: y = (x multiplier +
  //    offset) / divisor grows with x, so x is compared with the preimage
  //    (b divisor - offset) / multiplier of each boundary b.
  std::vector<int> sides;
  for (const SignedFraction& b : boundaries) {
    const Signed p = addSigned({multiply(b.numerator.magnitude, map.divisor), b.numerator.negative},
                               {multiply(map.offset.magnitude, b.denominator), !map.offset.negative});
    const Big q = multiply(b.denominator, map.multiplier);
    int side = 0;
    if (p.magnitude.empty() || p.negative != number.negative) {
      side = number.negative ? -1 : 1;
    } else {
      const int magnitude = compareWithFraction(number, pointExponent, p.magnitude, q);
      side = number.negative ? -magnitude : magnitude;
    }
    if (side == 0) return std::nullopt;  // on it: few enough digits for the exact path
    sides.push_back(side);
  }
  // 3. The result anywhere strictly inside the value's cell: at the nearest
  //    boundary, nudged toward the value.
  const std::size_t k = sides.front() < 0 || sides.size() == 1 || sides.back() < 0 ? 0 : 1;
  const SignedFraction& b = boundaries[k];
  return roundRational(b.numerator.magnitude, b.denominator, b.numerator.negative, sides[k]);
}

}  // namespace velunor::exact
