// The correctly rounded conversion: the double nearest the exact real-number
// result of a decimal number converted by the units' defining values, and
// that exact result rounded to 15 significant digits. The window and the
// default command keep their own arithmetic (core/conversion_steps.h); this
// one is velunor-convert's --exact.
//
// The defining values are the catalogue's definitions (core/unit_data.h):
// the US survey foot exactly 1200/3937 m, and Fahrenheit (F + 459.67) x 5/9
// kelvins, exactly.
//
// The engine's parts: big integers (core/big_integer.h), double-word
// arithmetic (core/double_word.h) and its powers of ten
// (core/power_of_ten_words.h), a rational rounded once
// (core/exact_rounding.h), the fast path's decision from its bound
// (core/double_word_rounding.h) and a long value decided at a boundary
// (core/boundary_decision.h); this file's converter puts them together.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/big_integer.h"
#include "core/category.h"
#include "core/double_word.h"

namespace velunor {
namespace exact {

// A pair of units as one map, y = (x multiplier + offset) / divisor:
// multiplier and divisor positive integers, offset a signed one.
struct AffineMap {
  Big multiplier, divisor;
  Signed offset;
};

struct DecimalHalf;  // core/double_word_rounding.h

}  // namespace exact

// A decimal number as typed: +-(integerDigits, then fractionDigits after the
// separator) x 10^exponent. Either part may be empty or hold leading or
// trailing zeros.
struct DecimalNumber {
  bool negative = false;
  std::string_view integerDigits;
  std::string_view fractionDigits;
  long exponent = 0;
  // The digits of both parts as one integer, when there are at most 19 of
  // them (leading zeros counted): the common case, read on the way.
  bool hasInteger = false;
  std::uint64_t integer = 0;
};

struct ExactResult {
  enum class Kind { Result, Overflow };
  Kind kind = Kind::Result;
  double value = 0;  // the double nearest the exact result, ties to even
  // The exact result rounded to 15 significant digits, half away from zero:
  // digits from 10^14 to 10^15 - 1, the first of them at 10^exponent. For
  // every double but zero, subnormal ones included; a zero is written from
  // `value`.
  bool hasDigits = false;
  std::uint64_t digits = 0;
  int exponent = 0;
};

// A value of several parts, each in its own unit of one linear category
// ("5 ft 11 in"), correctly rounded in unit `to`: the exact sum of the parts'
// sizes over the size of `to`.
ExactResult convertSumExactly(Category category, std::span<const DecimalNumber> parts,
                              std::span<const UnitIndex> units, UnitIndex to);

// One ordered pair of units; built once for a run of values.
class ExactConverter {
 public:
  ExactConverter(Category category, UnitIndex from, UnitIndex to);

  // The fast path where it decides; where it leaves only a half of the 15th
  // digit undecided, whether the value lies exactly on it, in integers; the
  // big-number path for the rest.
  ExactResult convert(const DecimalNumber& number) const;

  // The two paths on their own, for their tests: the fast path in
  // double-word arithmetic with a proven error bound (nothing where the
  // bound cannot decide), and the exact path on big integers.
  // The fast path's products fused or not, as the processor allows
  // (Chosen), or either one, to test that both agree; Fused gives nothing
  // where the processor has no fused multiply-add.
  enum class FastProducts { Chosen, Plain, Fused };
  std::optional<ExactResult> convertFast(const DecimalNumber& number,
                                         FastProducts products = FastProducts::Chosen) const;
  ExactResult convertExactly(const DecimalNumber& number) const;
  // Whether this processor runs the fast path with fused products.
  static bool fusedProductsAvailable();

  // result = (x * multiplier + offset) / divisor exactly, each in decimal
  // digits, for the tests of the units' definitions.
  struct Terms {
    std::string multiplier, offset, divisor;
    bool offsetNegative = false;
  };
  Terms terms() const;

  // A value in two doubles, hi + lo, |lo| at most half a unit of hi's last
  // place (core/double_word.h).
  using DoubleWord = exact::DoubleWord;

 private:
  // convertFast, saying in `half` (when given) the half of the 15th digit
  // that alone it leaves undecided.
  std::optional<ExactResult> fastPath(const DecimalNumber& number, exact::DecimalHalf* half) const;
  std::optional<ExactResult> fastPathWith(const DecimalNumber& number, exact::DecimalHalf* half,
                                          bool fused) const;
  // Whether the fast path's products are fused, chosen once for the
  // processor.
  bool fused_;
  // Every pair of units.
  exact::AffineMap map_;
  // offset / divisor, rounded to 106 bits.
  DoubleWord shift_;
  // multiplier x 10^p / divisor rounded to 106 bits, for the fast path's
  // powers p, each worked out when first needed; a zero hi is one not yet
  // worked out (no ratio is zero). The one table of the converter's own
  // that changes, so one converter serves one thread at a time; the tables
  // all converters share (core/power_of_ten_words.h) are made at compile
  // time, so any number of converters convert at once, one a thread.
  DoubleWord scaledRatio(long power) const;
  mutable std::vector<DoubleWord> scaledRatios_;
};

}  // namespace velunor
