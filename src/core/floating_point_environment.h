// The program's floating-point environment: round to nearest and, where the
// native x87 arithmetic is used, a 64-bit significand for every intermediate
// step. Overflow is detected by checking narrowed values, so no trap is armed.
#pragma once

namespace velunor {

void setFloatingPointEnvironment();

}  // namespace velunor
