#include "core/exact_conversion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/unit_catalogue.h"

namespace velunor {
namespace {

// ---------------------------------------------------------------------------
// Big unsigned integers: 32-bit limbs, least significant first, no leading
// zero limb (zero is empty). Schoolbook arithmetic: the numbers here have at
// most a few thousand digits.
using Big = std::vector<std::uint32_t>;

void trim(Big& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

Big fromSmall(std::uint64_t value) {
  Big a;
  for (; value != 0; value >>= 32) a.push_back(static_cast<std::uint32_t>(value));
  return a;
}

void multiplyAdd(Big& a, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : a) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
  trim(a);
}

Big multiply(const Big& a, const Big& b) {
  if (a.empty() || b.empty()) return {};
  Big product(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      const std::uint64_t t = std::uint64_t{a[i]} * b[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    product[i + b.size()] = static_cast<std::uint32_t>(carry);
  }
  trim(product);
  return product;
}

// 10^n, nine digits a step.
Big powerOfTen(long n) {
  Big a{1};
  for (; n >= 9; n -= 9) multiplyAdd(a, 1000000000, 0);
  static constexpr std::array<std::uint32_t, 9> kSmall{1,      10,      100,      1000,     10000,
                                                       100000, 1000000, 10000000, 100000000};
  multiplyAdd(a, kSmall[static_cast<std::size_t>(n)], 0);
  return a;
}

// The digits of `digits` (all '0' to '9') as an integer.
void appendDigits(Big& a, std::string_view digits) {
  std::size_t k = 0;
  for (; k + 9 <= digits.size(); k += 9) {
    std::uint32_t chunk = 0;
    for (std::size_t j = k; j < k + 9; ++j) chunk = chunk * 10 + static_cast<std::uint32_t>(digits[j] - '0');
    multiplyAdd(a, 1000000000, chunk);
  }
  for (; k < digits.size(); ++k) multiplyAdd(a, 10, static_cast<std::uint32_t>(digits[k] - '0'));
}

long bitLength(const Big& a) {
  if (a.empty()) return 0;
  long top = 0;
  for (std::uint32_t v = a.back(); v != 0; v >>= 1) ++top;
  return static_cast<long>(a.size() - 1) * 32 + top;
}

Big shiftedLeft(const Big& a, long bits) {
  if (a.empty()) return {};
  const auto limbs = static_cast<std::size_t>(bits / 32);
  const int rest = static_cast<int>(bits % 32);
  Big b(limbs, 0);
  std::uint32_t carry = 0;
  for (const std::uint32_t limb : a) {
    b.push_back(rest == 0 ? limb : (limb << rest) | carry);
    carry = rest == 0 ? 0 : limb >> (32 - rest);
  }
  if (carry != 0) b.push_back(carry);
  return b;
}

void shiftRightOne(Big& a) {
  for (std::size_t k = 0; k < a.size(); ++k) {
    a[k] = (a[k] >> 1) | (k + 1 < a.size() ? a[k + 1] << 31 : 0);
  }
  trim(a);
}

int compare(const Big& a, const Big& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t k = a.size(); k-- > 0;) {
    if (a[k] != b[k]) return a[k] < b[k] ? -1 : 1;
  }
  return 0;
}

// a -= b, for a >= b.
void subtract(Big& a, const Big& b) {
  std::int64_t borrow = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    std::int64_t d = std::int64_t{a[k]} - borrow - (k < b.size() ? std::int64_t{b[k]} : 0);
    borrow = d < 0 ? 1 : 0;
    a[k] = static_cast<std::uint32_t>(d + (borrow << 32));
  }
  trim(a);
}

Big subtracted(Big a, const Big& b) {
  subtract(a, b);
  return a;
}

Big add(const Big& a, const Big& b) {
  Big sum(std::max(a.size(), b.size()) + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t k = 0; k < sum.size(); ++k) {
    carry += (k < a.size() ? a[k] : 0) + std::uint64_t{k < b.size() ? b[k] : 0};
    sum[k] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  trim(sum);
  return sum;
}

// A signed big integer: its magnitude and whether it is below zero.
struct Signed {
  Big magnitude;
  bool negative = false;
};

Signed addSigned(const Signed& a, const Signed& b) {
  if (a.negative == b.negative) return {add(a.magnitude, b.magnitude), a.negative};
  if (compare(a.magnitude, b.magnitude) >= 0) {
    Signed d{a.magnitude, a.negative};
    subtract(d.magnitude, b.magnitude);
    return d;
  }
  Signed d{b.magnitude, b.negative};
  subtract(d.magnitude, a.magnitude);
  return d;
}

// floor(n / d) and the remainder, for a quotient below 2^63: long division
// one bit at a time.
std::uint64_t divide(Big n, const Big& d, Big& remainder) {
  std::uint64_t q = 0;
  const long k = bitLength(n) - bitLength(d);
  if (k >= 0) {
    Big shifted = shiftedLeft(d, k);
    for (long bit = k; bit >= 0; --bit) {
      if (compare(n, shifted) >= 0) {
        subtract(n, shifted);
        q |= std::uint64_t{1} << bit;
      }
      shiftRightOne(shifted);
    }
  }
  remainder = std::move(n);
  return q;
}

// Where a remainder leaves the quotient: below half a unit, at it, above it.
int againstHalf(const Big& remainder, const Big& divisor) {
  return compare(shiftedLeft(remainder, 1), divisor);
}

// ---------------------------------------------------------------------------
// Rounding an exact rational. The value is magnitude / divisor with the
// sign `negative`, perhaps moved by an infinitely small amount in direction
// `nudge` (-1, 0, +1, on the signed value): the end of an interval that
// holds the true value strictly inside.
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

// n / d rounded to 106 bits, as two doubles (n / d a normal double).
ExactConverter::DoubleWord doubleWord(const Big& n, const Big& d) {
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

// ---------------------------------------------------------------------------
// Double-word arithmetic (Joldes, Muller and Popescu, "Tight and rigorous
// error bounds for basic building blocks of double-word arithmetic", ACM
// TOMS 44, 2017). Valid where double arithmetic rounds to nearest in double
// (not on the x87 unit) and products are not fused (the build says
// -ffp-contract=off), away from overflow and underflow.
#if FLT_EVAL_METHOD == 0
#define VELUNOR_EXACT_FAST_PATH 1
using DoubleWord = ExactConverter::DoubleWord;

// a x b exactly as hi + lo (Dekker's product; |a|, |b| below 2^995).
DoubleWord twoProduct(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double ca = kSplitter * a, cb = kSplitter * b;
  const double ah = ca - (ca - a), al = a - ah;
  const double bh = cb - (cb - b), bl = b - bh;
  const double p = a * b;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// a + b exactly as hi + lo, for |a| >= |b|.
DoubleWord fastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a + b exactly as hi + lo.
DoubleWord twoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// DWTimesDW1: relative error at most 7u^2 (u = 2^-53), below 2^-103.
DoubleWord times(DoubleWord x, DoubleWord y) {
  const DoubleWord c = twoProduct(x.hi, y.hi);
  const double cl = c.lo + (x.hi * y.lo + x.lo * y.hi);
  return fastTwoSum(c.hi, cl);
}

// AccurateDWPlusDW: relative error at most 3u^2 + 13u^3 of the sum.
DoubleWord plus(DoubleWord x, DoubleWord y) {
  const DoubleWord s = twoSum(x.hi, y.hi);
  const DoubleWord t = twoSum(x.lo, y.lo);
  const DoubleWord v = fastTwoSum(s.hi, s.lo + t.hi);
  return fastTwoSum(v.hi, t.lo + v.lo);
}

// 10^p as a double word, rounded to 106 bits (relative error below
// 2^-105), for p from -300 to 300; each worked out exactly once, when first
// asked for.
constexpr int kPowerRange = 300;
// The powers of ten of the texts the fast path takes: every step stays far
// from overflow and underflow.
constexpr long kFastLowestPower = -250, kFastHighestPower = 260;
DoubleWord powerOfTenWord(int p) {
  static std::array<DoubleWord, 2 * kPowerRange + 1> words{};
  static std::array<bool, 2 * kPowerRange + 1> known{};
  const int index = p + kPowerRange;
  const auto k = static_cast<std::size_t>(index);
  if (!known[k]) {
    words[k] = p >= 0 ? doubleWord(powerOfTen(p), Big{1}) : doubleWord(Big{1}, powerOfTen(-p));
    known[k] = true;
  }
  return words[k];
}
#endif

// ---------------------------------------------------------------------------
// The defining values.

// A unit's definition, exactly: its size in the base unit is
// (x + offset) x scale for x of the unit, each a fraction (numerator,
// denominator); only a temperature has an offset.
struct Fraction {
  Big numerator{1}, denominator{1};
};
struct Definition {
  Fraction offset{Big{}, Big{1}};
  Fraction scale;
};

// A decimal of the definitions ("0.45359237") as a fraction; the text after
// it is left in `text`.
Fraction readDecimal(std::string_view& text) {
  std::string digits;
  long places = 0;
  bool point = false;
  while (!text.empty() && ((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) {
    if (text.front() == '.') {
      point = true;
    } else {
      digits.push_back(text.front());
      places += point ? 1 : 0;
    }
    text.remove_prefix(1);
  }
  Fraction f{Big{}, powerOfTen(places)};
  appendDigits(f.numerator, digits);
  return f;
}

// "1200/3937", "0.45359237*9.80665/0.3048", or for a temperature "x",
// "x*5/9", "(x+273.15)", "(x+459.67)*5/9" (core/unit_data.h).
Definition definitionOf(const UnitRow& row) {
  Definition d;
  std::string_view text = row.definition;
  char operation = '*';
  if (text.substr(0, 3) == "(x+") {
    text.remove_prefix(3);
    d.offset = readDecimal(text);
    text.remove_prefix(1);  // ")"
    if (text.empty()) return d;
    operation = text.front();
    text.remove_prefix(1);
  } else if (text.substr(0, 1) == "x") {
    text.remove_prefix(1);
    if (text.empty()) return d;
    operation = text.front();
    text.remove_prefix(1);
  }
  for (;;) {
    const Fraction term = readDecimal(text);
    const bool times = operation == '*';
    d.scale.numerator = multiply(d.scale.numerator, times ? term.numerator : term.denominator);
    d.scale.denominator = multiply(d.scale.denominator, times ? term.denominator : term.numerator);
    if (text.empty()) return d;
    operation = text.front();
    text.remove_prefix(1);
  }
}

// The significant digits of a decimal number: the value is
// 0.d1d2...dn x 10^pointExponent, d1 and dn not zero (n = 0 for zero).
struct Significant {
  std::string digits;
  long pointExponent = 0;
};

Significant significantDigits(const DecimalNumber& number, std::size_t limit,
                              bool& moreNonzero) {
  Significant s;
  moreNonzero = false;
  long position = static_cast<long>(number.integerDigits.size());
  bool seen = false;
  std::size_t pendingZeros = 0;
  for (const std::string_view part : {number.integerDigits, number.fractionDigits}) {
    for (const char c : part) {
      if (!seen) {
        if (c == '0') {
          --position;
          continue;
        }
        seen = true;
        s.pointExponent = position + number.exponent;
      }
      if (c == '0') {
        ++pendingZeros;
        continue;
      }
      if (s.digits.size() + pendingZeros >= limit) {
        // The zeros before this digit fill the kept ones up to the limit,
        // so that the truncation's last digit stands at the limit, however
        // long the run of zeros was.
        s.digits.append(limit - s.digits.size(), '0');
        moreNonzero = true;
        return s;
      }
      s.digits.append(pendingZeros, '0');
      pendingZeros = 0;
      s.digits.push_back(c);
    }
  }
  return s;
}

// The same result, the sign of a zero included.
bool same(const ExactResult& a, const ExactResult& b) {
  return a.kind == b.kind && std::signbit(a.value) == std::signbit(b.value) &&
         a.value == b.value && a.hasDigits == b.hasDigits && a.digits == b.digits &&
         a.exponent == b.exponent;
}

// ---------------------------------------------------------------------------
// Deciding a long value near a rounding boundary in linear time. Where the
// value's first digits leave two results, exactly one boundary of each kind
// lies between them: the midpoint of two neighbouring doubles (or the
// overflow threshold, or zero between the two zeros) and the half-way point
// of two neighbouring 15-digit values. The value's digits are compared with
// each boundary's preimage, a fraction whose decimal digits are generated
// nine at a time, so that each digit costs a few operations on numbers of a
// fixed size, however many digits there are.

// A signed fraction.
struct SignedFraction {
  Signed numerator;
  Big denominator;
};

// 2^n.
Big powerOfTwo(long n) {
  return shiftedLeft(Big{1}, n);
}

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

ExactConverter::ExactConverter(Category category, UnitIndex from, UnitIndex to) {
  // y = (x + a_from) s_from / s_to - a_to, as (x * multiplier + offset) /
  // divisor over the product of the four denominators.
  const Definition f = definitionOf(UnitCatalogue::row(category, from));
  const Definition t = definitionOf(UnitCatalogue::row(category, to));
  const Big& afn = f.offset.numerator;
  const Big& afd = f.offset.denominator;
  const Big& atn = t.offset.numerator;
  const Big& atd = t.offset.denominator;
  const Big ratioNumerator = multiply(f.scale.numerator, t.scale.denominator);
  const Big ratioDenominator = multiply(f.scale.denominator, t.scale.numerator);
  multiplier_ = multiply(ratioNumerator, multiply(afd, atd));
  divisor_ = multiply(ratioDenominator, multiply(afd, atd));
  const Signed offset = addSigned({multiply(multiply(afn, ratioNumerator), atd), false},
                                  {multiply(multiply(atn, ratioDenominator), afd), true});
  offset_ = offset.magnitude;
  offsetNegative_ = offset.negative;
  if (!offset_.empty()) {
    shift_ = doubleWord(offset_, divisor_);
    if (offsetNegative_) shift_ = {-shift_.hi, -shift_.lo};
  }
}

ExactResult convertSumExactly(Category category, std::span<const DecimalNumber> parts,
                              std::span<const UnitIndex> units, UnitIndex to) {
  // 1. Each part exactly, digits x 10^exponent x its unit's size, summed
  //    over the product of the denominators: n / d. The parts are typed on a
  //    command line, so their digits are few; a far exponent is held back.
  Signed n{Big{}, false};
  Big d{1};
  for (std::size_t k = 0; k < parts.size(); ++k) {
    bool more = false;
    const Significant s = significantDigits(parts[k], SIZE_MAX, more);
    if (s.digits.empty()) continue;
    const long exponent = std::clamp(s.pointExponent, -2000L, 2000L) - static_cast<long>(s.digits.size());
    Big digits;
    appendDigits(digits, s.digits);
    const Definition unit = definitionOf(UnitCatalogue::row(category, units[k]));
    Big partNumerator = multiply(digits, unit.scale.numerator);
    Big partDenominator = unit.scale.denominator;
    if (exponent >= 0) {
      partNumerator = multiply(partNumerator, powerOfTen(exponent));
    } else {
      partDenominator = multiply(partDenominator, powerOfTen(-exponent));
    }
    n = addSigned({multiply(n.magnitude, partDenominator), n.negative},
                  {multiply(partNumerator, d), parts[k].negative});
    d = multiply(d, partDenominator);
  }
  // 2. Over the size of `to`, rounded once.
  const Definition target = definitionOf(UnitCatalogue::row(category, to));
  const Big magnitude = multiply(n.magnitude, target.scale.denominator);
  const bool negative = n.magnitude.empty() ? (!parts.empty() && parts.front().negative) : n.negative;
  return roundRational(magnitude, multiply(d, target.scale.numerator), negative, 0);
}

ExactConverter::Terms ExactConverter::terms() const {
  // Nine digits at a time from the lowest, by division by 10^9.
  const auto decimal = [](Big a) {
    std::string digits;
    while (!a.empty()) {
      std::uint64_t rest = 0;
      for (std::size_t k = a.size(); k-- > 0;) {
        const std::uint64_t part = (rest << 32) | a[k];
        a[k] = static_cast<std::uint32_t>(part / 1000000000);
        rest = part % 1000000000;
      }
      trim(a);
      std::string chunk = std::to_string(rest);
      if (!a.empty()) chunk.insert(0, 9 - chunk.size(), '0');
      digits.insert(0, chunk);
    }
    return digits.empty() ? std::string("0") : digits;
  };
  return {decimal(multiplier_), decimal(offset_), decimal(divisor_), offsetNegative_};
}

ExactResult ExactConverter::convert(const DecimalNumber& number) const {
  if (const std::optional<ExactResult> fast = convertFast(number)) return *fast;
  return convertExactly(number);
}

std::optional<ExactResult> ExactConverter::convertFast(const DecimalNumber& number) const {
#ifdef VELUNOR_EXACT_FAST_PATH
  // 1. The common case: at most 19 digits, read on the way, and a power of
  //    ten that keeps every step far from overflow and underflow.
  if (!number.hasInteger || number.integer == 0) return std::nullopt;
  const long power = number.exponent - static_cast<long>(number.fractionDigits.size());
  if (power < kFastLowestPower || power > kFastHighestPower) return std::nullopt;
  // 2. The integer exactly as a double word (it is below 2^64, so the
  //    remainder is below 2^11).
  const double integerHi = static_cast<double>(number.integer);
  const auto integerLo = static_cast<double>(static_cast<std::int64_t>(
      number.integer - static_cast<std::uint64_t>(integerHi)));
  DoubleWord x = fastTwoSum(integerHi, integerLo);
  if (number.negative) x = {-x.hi, -x.lo};
  // 3. x ratio 10^power: the factor rounded once to 106 bits (2^-105) and
  //    the product (7u^2, below 2^-103), under 2^-102 together.
  const DoubleWord scaled = times(x, scaledRatio(power));
  // 4. Plus the offset: the bound on what the sum may be off is 2^-100 of
  //    |scaled| + |offset| (each part's own error plus the sum's 3u^2),
  //    which holds however much the two cancel.
  const DoubleWord y = offset_.empty() ? scaled : plus(scaled, shift_);
  const double error = 0x1p-100 * (std::fabs(scaled.hi) + std::fabs(shift_.hi));
  const double a = std::fabs(y.hi);
  if (!(a >= 0x1p-880 && a <= 0x1p990)) return std::nullopt;
  // 5. The nearest double is y.hi when the true value, within `error` of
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
  // 6. floor(log10 |y|), from the binary exponent and one comparison; near a
  //    power of ten it may be one off, which step 8 finds.
  int e10 = static_cast<int>(std::floor(std::ilogb(a) * 0.30102999566398120));
  if (a >= powerOfTenWord(e10 + 1).hi) ++e10;
  // 7. t = |y| x 10^(14 - e10), from 10^14 to 10^15, off by at most the
  //    scaled bound plus the product's 2^-102.5 (under 2^-52 at 10^15); the
  //    slack of 2^-46 covers that and the few roundings below.
  const DoubleWord p = powerOfTenWord(14 - e10);
  const DoubleWord t = times({a, lo}, p);
  const double tError = 2 * error * p.hi + 0x1p-46;
  // 8. Round t half away from zero: its integer part and the fraction
  //    beside it, undecided within tError of a half.
  const double whole = std::floor(t.hi);
  const double g = (t.hi - whole) + t.lo + 0.5;  // from about -0.1 to 1.6
  const double step = std::floor(g);
  if (g - step <= tError || step + 1 - g <= tError) return std::nullopt;
  const auto digits =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(whole) + static_cast<std::int64_t>(step));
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
#else
  static_cast<void>(number);
  return std::nullopt;
#endif
}

ExactConverter::DoubleWord ExactConverter::scaledRatio(long power) const {
#ifdef VELUNOR_EXACT_FAST_PATH
  if (scaledRatios_.empty()) {
    scaledRatios_.resize(static_cast<std::size_t>(kFastHighestPower - kFastLowestPower + 1));
    scaledKnown_.resize(scaledRatios_.size());
  }
  const auto k = static_cast<std::size_t>(power - kFastLowestPower);
  if (!scaledKnown_[k]) {
    scaledRatios_[k] = power >= 0 ? doubleWord(multiply(multiplier_, powerOfTen(power)), divisor_)
                                  : doubleWord(multiplier_, multiply(divisor_, powerOfTen(-power)));
    scaledKnown_[k] = true;
  }
  return scaledRatios_[k];
#else
  static_cast<void>(power);
  return {};
#endif
}

// The digits past which a value still undecided is decided at the boundary.
constexpr std::size_t kBoundaryDigits = 1280;

ExactResult ExactConverter::convertExactly(const DecimalNumber& number) const {
  // 1. Truncate to `limit` significant digits; beyond, the true value lies
  //    strictly between the truncation and the truncation plus a unit of its
  //    last digit, and where both ends round alike, so does it. Undecided
  //    ends take twice the digits, up to all of them.
  std::size_t limit = 40;
  bool tinyAsZero = true;
  for (;;) {
    bool more = false;
    const Significant s = significantDigits(number, limit, more);
    // 2. A value of 10^1000 or more overflows in every pair of units (no
    //    unit is 10^30 times another); one below 10^-1000 lies strictly
    //    between zero and 10^-1000, where its digits change no result.
    if (!s.digits.empty() && s.pointExponent > 1000) {
      ExactResult overflow;
      overflow.kind = ExactResult::Kind::Overflow;
      return overflow;
    }
    const bool tiny = tinyAsZero && !s.digits.empty() && s.pointExponent < -1000;
    Big digits;
    long exponent = 0;  // the value (truncated) is digits x 10^exponent
    if (!tiny) {
      appendDigits(digits, s.digits);
      exponent = s.pointExponent - static_cast<long>(s.digits.size());
    }
    // 3. (x * multiplier + offset) / divisor for x = +-digits x 10^exponent,
    //    at an end nudged toward the interval's inside.
    const auto at = [&](const Big& n, long e, int nudge) {
      const Signed term{multiply(multiply(n, multiplier_), e > 0 ? powerOfTen(e) : Big{1}),
                        number.negative};
      const Big scale = e < 0 ? powerOfTen(-e) : Big{1};
      const Signed sum = addSigned(term, {multiply(offset_, scale), offsetNegative_});
      // An exact zero keeps the sign of a zero typed when nothing is added.
      const bool negative = sum.magnitude.empty() ? (offset_.empty() && number.negative)
                                                  : sum.negative;
      return roundRational(sum.magnitude, multiply(divisor_, scale), negative, nudge);
    };
    if (!tiny && !more) return at(digits, exponent, 0);
    // 4. The ends: the truncation (or zero) and one unit more (or
    //    10^-1000), each nudged inward; inward is up for a positive number.
    const int inward = number.negative ? -1 : 1;
    Big upper = tiny ? Big{1} : add(digits, Big{1});
    const long upperExponent = tiny ? -1000 : exponent;
    const ExactResult near = at(digits, exponent, inward);
    const ExactResult far = at(upper, upperExponent, -inward);
    if (same(near, far)) return near;
    // 5. Past a few thousand digits, the boundary between the two ends
    //    decides, in time linear in the digits; short of it, or where no
    //    single boundary lies between them, more digits do.
    if (!tiny && limit >= kBoundaryDigits) {
      if (const std::optional<ExactResult> decided =
              decideNearBoundary(number, s.pointExponent, near, far))
        return *decided;
    }
    // 6. More digits; a tiny value undecided (no offset here lies within
    //    10^-1000 of a rounding boundary) on its own digits.
    if (tiny) {
      tinyAsZero = false;
    } else {
      limit *= 2;
    }
  }
}

std::optional<ExactResult> ExactConverter::decideNearBoundary(const DecimalNumber& number,
                                                              long pointExponent,
                                                              const ExactResult& near,
                                                              const ExactResult& far) const {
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
    const Signed p = addSigned({multiply(b.numerator.magnitude, divisor_), b.numerator.negative},
                               {multiply(offset_, b.denominator), !offsetNegative_});
    const Big q = multiply(b.denominator, multiplier_);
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

}  // namespace velunor
