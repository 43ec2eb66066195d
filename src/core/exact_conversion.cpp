#include "core/exact_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/big_integer.h"
#include "core/boundary_decision.h"
#include "core/double_word.h"
#include "core/double_word_rounding.h"
#include "core/exact_rounding.h"
#include "core/unit_catalogue.h"

namespace velunor {

using namespace exact;

namespace {

#ifdef VELUNOR_EXACT_FAST_PATH
// The powers of ten of the texts the fast path takes: every step stays far
// from overflow and underflow.
constexpr long kFastLowestPower = -250, kFastHighestPower = 260;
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

// Whether the value of `number` (at most 19 digits, the integer read on the
// way) converts to exactly the half of the 15th digit that `half` says, with
// the sign of half.value: 2 (x multiplier + offset) against
// (2 away - 1) x 10^(exponent - 14) x divisor, both sides over one power of
// ten.
bool onDecimalHalf(const AffineMap& map, const DecimalNumber& number, const DecimalHalf& half) {
  const long power = number.exponent - static_cast<long>(number.fractionDigits.size());
  const long q = half.exponent - 14L;
  const long m = std::min({power, q, 0L});
  Signed left = addSigned(
      {multiply(multiply(fromSmall(number.integer), map.multiplier), powerOfTen(power - m)),
       number.negative},
      {multiply(map.offset.magnitude, powerOfTen(-m)), map.offset.negative});
  multiplyAdd(left.magnitude, 2, 0);
  const Big right = multiply(multiply(fromSmall(2 * half.away - 1), map.divisor), powerOfTen(q - m));
  return !left.magnitude.empty() && left.negative == std::signbit(half.value) &&
         compare(left.magnitude, right) == 0;
}

}  // namespace

ExactConverter::ExactConverter(Category category, UnitIndex from, UnitIndex to)
    : fused_(fusedProductsAvailable()) {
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
  map_.multiplier = multiply(ratioNumerator, multiply(afd, atd));
  map_.divisor = multiply(ratioDenominator, multiply(afd, atd));
  map_.offset = addSigned({multiply(multiply(afn, ratioNumerator), atd), false},
                          {multiply(multiply(atn, ratioDenominator), afd), true});
  if (!map_.offset.magnitude.empty()) {
    shift_ = doubleWord(map_.offset.magnitude, map_.divisor);
    if (map_.offset.negative) shift_ = {-shift_.hi, -shift_.lo};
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
  return {decimalText(map_.multiplier), decimalText(map_.offset.magnitude),
          decimalText(map_.divisor), map_.offset.negative};
}

ExactResult ExactConverter::convert(const DecimalNumber& number) const {
  DecimalHalf half;
  if (const std::optional<ExactResult> fast = fastPath(number, &half)) return *fast;
  if (half.away != 0 && onDecimalHalf(map_, number, half)) {
    // Exactly on the half: away from zero.
    ExactResult result;
    result.value = half.value;
    result.hasDigits = true;
    result.digits = half.away == 1000000000000000u ? 100000000000000u : half.away;
    result.exponent = half.away == 1000000000000000u ? half.exponent + 1 : half.exponent;
    return result;
  }
  return convertExactly(number);
}

std::optional<ExactResult> ExactConverter::convertFast(const DecimalNumber& number,
                                                       FastProducts products) const {
  if (products == FastProducts::Chosen) return fastPath(number, nullptr);
  if (products == FastProducts::Fused && !fusedProductsAvailable()) return std::nullopt;
  return fastPathWith(number, nullptr, products == FastProducts::Fused);
}

bool ExactConverter::fusedProductsAvailable() {
#if defined(VELUNOR_FUSED_ALWAYS)
  return true;
#elif defined(VELUNOR_FUSED_AT_RUN_TIME)
  return __builtin_cpu_supports("fma");
#else
  return false;
#endif
}

namespace {

#ifdef VELUNOR_EXACT_FAST_PATH
// The fast path's arithmetic, steps 2 to 5 (see fastPathWith), its
// products fused or not: inlined into the two entry points below, each
// built for the processors it runs on.
template <bool kFused>
VELUNOR_ALWAYS_INLINE std::optional<ExactResult> fastSteps(const DecimalNumber& number,
                                                          DoubleWord ratio, bool offset,
                                                          DoubleWord shift, DecimalHalf* half) {
  // 2. The integer exactly as a double word (it is below 2^64, so the
  //    remainder is below 2^11).
  const double integerHi = static_cast<double>(number.integer);
  const auto integerLo = static_cast<double>(static_cast<std::int64_t>(
      number.integer - static_cast<std::uint64_t>(integerHi)));
  DoubleWord x = fastTwoSum(integerHi, integerLo);
  if (number.negative) x = {-x.hi, -x.lo};
  // 3. x ratio 10^power: the factor rounded once to 106 bits (2^-105) and
  //    the product (7u^2, below 2^-103), under 2^-102 together.
  const DoubleWord scaled = times<kFused>(x, ratio);
  // 4. Plus the offset: the bound on what the sum may be off is 2^-100 of
  //    |scaled| + |offset| (each part's own error plus the sum's 3u^2),
  //    which holds however much the two cancel.
  const DoubleWord y = offset ? plus(scaled, shift) : scaled;
  const double error = 0x1p-100 * (std::fabs(scaled.hi) + std::fabs(shift.hi));
  // 5. Rounded where the bound decides (core/double_word_rounding.h).
  return roundDoubleWordWith<kFused>(y, error, half);
}

std::optional<ExactResult> fastStepsPlain(const DecimalNumber& number, DoubleWord ratio,
                                          bool offset, DoubleWord shift, DecimalHalf* half) {
  return fastSteps<false>(number, ratio, offset, shift, half);
}

#if defined(VELUNOR_FUSED_ALWAYS)
std::optional<ExactResult> fastStepsFused(const DecimalNumber& number, DoubleWord ratio,
                                          bool offset, DoubleWord shift, DecimalHalf* half) {
  return fastSteps<true>(number, ratio, offset, shift, half);
}
#elif defined(VELUNOR_FUSED_AT_RUN_TIME)
[[gnu::target("fma")]] std::optional<ExactResult> fastStepsFused(const DecimalNumber& number,
                                                                DoubleWord ratio, bool offset,
                                                                DoubleWord shift,
                                                                DecimalHalf* half) {
  return fastSteps<true>(number, ratio, offset, shift, half);
}
#endif
#endif

}  // namespace

std::optional<ExactResult> ExactConverter::fastPath(const DecimalNumber& number,
                                                    DecimalHalf* half) const {
  return fastPathWith(number, half, fused_);
}

std::optional<ExactResult> ExactConverter::fastPathWith(const DecimalNumber& number,
                                                        DecimalHalf* half, bool fused) const {
#ifdef VELUNOR_EXACT_FAST_PATH
  // 1. The common case: at most 19 digits, read on the way, and a power of
  //    ten that keeps every step far from overflow and underflow.
  if (!number.hasInteger || number.integer == 0) return std::nullopt;
  const long power = number.exponent - static_cast<long>(number.fractionDigits.size());
  if (power < kFastLowestPower || power > kFastHighestPower) return std::nullopt;
  const DoubleWord ratio = scaledRatio(power);
  const bool offset = !map_.offset.magnitude.empty();
#if defined(VELUNOR_FUSED_ALWAYS) || defined(VELUNOR_FUSED_AT_RUN_TIME)
  if (fused) return fastStepsFused(number, ratio, offset, shift_, half);
#else
  static_cast<void>(fused);
#endif
  return fastStepsPlain(number, ratio, offset, shift_, half);
#else
  static_cast<void>(number);
  static_cast<void>(half);
  static_cast<void>(fused);
  return std::nullopt;
#endif
}

ExactConverter::DoubleWord ExactConverter::scaledRatio(long power) const {
#ifdef VELUNOR_EXACT_FAST_PATH
  if (scaledRatios_.empty()) {
    scaledRatios_.resize(static_cast<std::size_t>(kFastHighestPower - kFastLowestPower + 1));
  }
  const auto k = static_cast<std::size_t>(power - kFastLowestPower);
  if (scaledRatios_[k].hi == 0) {
    const Big& multiplier = map_.multiplier;
    const Big& divisor = map_.divisor;
    scaledRatios_[k] = power >= 0 ? doubleWord(multiply(multiplier, powerOfTen(power)), divisor)
                                  : doubleWord(multiplier, multiply(divisor, powerOfTen(-power)));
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
      const Signed term{multiply(multiply(n, map_.multiplier), e > 0 ? powerOfTen(e) : Big{1}),
                        number.negative};
      const Big scale = e < 0 ? powerOfTen(-e) : Big{1};
      const Signed sum = addSigned(term, {multiply(map_.offset.magnitude, scale), map_.offset.negative});
      // An exact zero keeps the sign of a zero typed when nothing is added.
      const bool negative = sum.magnitude.empty() ? (map_.offset.magnitude.empty() && number.negative)
                                                  : sum.negative;
      return roundRational(sum.magnitude, multiply(map_.divisor, scale), negative, nudge);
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
              decideNearBoundary(number, s.pointExponent, near, far, map_))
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

}  // namespace velunor
