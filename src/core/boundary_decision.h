// Deciding a long value near a rounding boundary in linear time. Where the
// value's first digits leave two results, exactly one boundary of each kind
// lies between them: the midpoint of two neighbouring doubles (or the
// overflow threshold, or zero between the two zeros) and the half-way point
// of two neighbouring 15-digit values. The value's digits are compared with
// each boundary's preimage, a fraction whose decimal digits are generated
// nine at a time, so that each digit costs a few operations on numbers of a
// fixed size, however many digits there are.
#pragma once

#include <optional>

#include "core/exact_conversion.h"

namespace velunor::exact {

// A long value near a rounding boundary, 0.d1d2... x 10^pointExponent with
// the digits of `number`, between the results `near` and `far` of its first
// digits (each rounded from an end of the interval its truncation leaves,
// nudged inward): decided by comparing its digits with the boundary's
// preimage, in time linear in the digits; nothing where no single boundary
// lies between, or where the value lies on one.
std::optional<ExactResult> decideNearBoundary(const DecimalNumber& number, long pointExponent,
                                              const ExactResult& near, const ExactResult& far,
                                              const AffineMap& map);

}  // namespace velunor::exact
