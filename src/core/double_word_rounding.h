// The fast path's rounding decision: a value known as a double word y
// within a bound `error` of the true result, rounded to the nearest double
// and to 15 significant digits where the bound decides both, and nothing
// where the true value might lie on the other side of a rounding boundary
// (the exact path then decides). Never a wrong answer: each step's own
// roundings are in the bound, and the comparisons round monotonically.
#pragma once

#include <optional>

#include "core/double_word.h"
#include "core/exact_conversion.h"

namespace velunor::exact {

// y.hi + y.lo within `error` of the true result; nothing for |y.hi| outside
// 2^-880 to 2^990, where the steps would come near underflow or overflow.
std::optional<ExactResult> roundDoubleWord(DoubleWord y, double error);

}  // namespace velunor::exact
