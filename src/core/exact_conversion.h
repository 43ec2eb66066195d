// The correctly rounded conversion: the double nearest the exact real-number
// result of a decimal number converted by the units' defining values, and
// that exact result rounded to 15 significant digits. The window and the
// default command keep their own arithmetic (core/conversion_steps.h); this
// one is velunor-convert's --exact.
//
// The defining values are the catalogue's definitions (core/unit_data.h):
// the US survey foot exactly 1200/3937 m, and Fahrenheit (F + 459.67) x 5/9
// kelvins, exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/category.h"

namespace velunor {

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

  // The fast path where it decides, the big-number path where it does not.
  ExactResult convert(const DecimalNumber& number) const;

  // The two paths on their own, for their tests: the fast path in
  // double-word arithmetic with a proven error bound (nothing where the
  // bound cannot decide), and the exact path on big integers.
  std::optional<ExactResult> convertFast(const DecimalNumber& number) const;
  ExactResult convertExactly(const DecimalNumber& number) const;

  // result = (x * multiplier + offset) / divisor exactly, each in decimal
  // digits, for the tests of the units' definitions.
  struct Terms {
    std::string multiplier, offset, divisor;
    bool offsetNegative = false;
  };
  Terms terms() const;

  // A value in two doubles, hi + lo, |lo| at most half a unit of hi's last
  // place.
  struct DoubleWord {
    double hi = 0, lo = 0;
  };

 private:
  // result = (x * multiplier + offset) / divisor, multiplier and divisor
  // positive integers, offset a signed integer: every pair of units.
  std::vector<std::uint32_t> multiplier_, offset_, divisor_;
  bool offsetNegative_ = false;
  // A long value near a rounding boundary, between the results `near` and
  // `far` of its first digits: decided by comparing its digits with the
  // boundary's preimage; nothing where no single boundary lies between.
  std::optional<ExactResult> decideNearBoundary(const DecimalNumber& number, long pointExponent,
                                                const ExactResult& near,
                                                const ExactResult& far) const;
  // offset / divisor, rounded to 106 bits.
  DoubleWord shift_;
  // multiplier x 10^p / divisor rounded to 106 bits, for the fast path's
  // powers p, each worked out when first needed (so one converter serves
  // one thread at a time).
  DoubleWord scaledRatio(long power) const;
  mutable std::vector<DoubleWord> scaledRatios_;
  mutable std::vector<bool> scaledKnown_;
};

}  // namespace velunor
