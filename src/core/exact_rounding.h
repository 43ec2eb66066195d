// Rounding an exact rational once: to the nearest double (ties to even) and
// to 15 significant digits (half away from zero), each decided on big
// integers; and a rational rounded to 106 bits as two doubles, for the fast
// path's factors.
#pragma once

#include "core/big_integer.h"
#include "core/double_word.h"
#include "core/exact_conversion.h"

namespace velunor::exact {

// Rounding an exact rational. The value is magnitude / divisor with the
// sign `negative`, perhaps moved by an infinitely small amount in direction
// `nudge` (-1, 0, +1, on the signed value): the end of an interval that
// holds the true value strictly inside.
ExactResult roundRational(const Big& magnitude, const Big& divisor, bool negative, int nudge);

// n / d rounded to 106 bits, as two doubles (n / d a normal double): hi the
// nearest double, lo the double nearest the rest.
DoubleWord doubleWord(const Big& n, const Big& d);

}  // namespace velunor::exact
