// The fast path's rounding decision: a value known as a double word y
// within a bound `error` of the true result, rounded to the nearest double
// and to 15 significant digits where the bound decides both, and nothing
// where the true value might lie on the other side of a rounding boundary
// (the exact path then decides). Never a wrong answer: each step's own
// roundings are in the bound, and the comparisons round monotonically.
#pragma once

#include <cstdint>
#include <optional>

#include "core/double_word.h"
#include "core/exact_conversion.h"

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
// given) says which half.
std::optional<ExactResult> roundDoubleWord(DoubleWord y, double error,
                                           DecimalHalf* half = nullptr);

}  // namespace velunor::exact
