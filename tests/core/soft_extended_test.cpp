// Hand-worked cases of the software extended arithmetic: each one pins a
// rounding rule that a near miss would break. The differential test compares
// it with the x87 unit on many random inputs.
#include "core/soft_extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "core/exceptions.h"
#include "support/bits.h"

namespace velunor {
namespace {

using X = SoftExtended;

TEST(SoftExtended, WideningAndNarrowingAreExactForEveryKindOfDouble) {
  const double cases[] = {
      0.0,
      -0.0,  // the sign of zero survives
      1.0,
      -2.5,
      0.1,
      DBL_MAX,
      -DBL_MAX,
      DBL_MIN,                                    // smallest normal
      std::nextafter(DBL_MIN, 0.0),               // largest subnormal
      std::numeric_limits<double>::denorm_min(),  // smallest subnormal
      -3 * std::numeric_limits<double>::denorm_min(),
  };
  for (double value : cases) {
    SCOPED_TRACE(testing::describe(value));
    EXPECT_SAME_DOUBLE(value, X(value).toDouble());
  }
}

TEST(SoftExtended, EachOperationRoundsToSixtyFourBitsTiesToEven) {
  struct Case {
    const char* what;
    X value;
    double expected;  // the value minus `offset`, which makes it a double
    double offset;
  };
  const X onePlusUlp = X(1.0) + 0x1p-63;  // 1 + 2^-63 is exact in 64 bits
  const Case cases[] = {
      // A tie above an even significand stays.
      {"1 + 2^-64", X(1.0) + 0x1p-64, 0.0, 1.0},
      // A tie above an odd significand goes up to the even one.
      {"(1 + 2^-63) + 2^-64", onePlusUlp + 0x1p-64, 0x1p-62, 1.0},
      // Just above the tie goes up.
      {"1 + (2^-64 + 2^-100)", X(1.0) + (0x1p-64 + 0x1p-100), 0x1p-63, 1.0},
      // Borrowing across the binade: below 1 the last place is 2^-64.
      {"1 - 2^-64", X(1.0) - 0x1p-64, -0x1p-64, 1.0},
      // 1 - 2^-65 is a tie between 1 - 2^-64 (odd) and 1 (even).
      {"1 - 2^-65", X(1.0) - 0x1p-65, 0.0, 1.0},
      // Just below that tie goes down.
      {"1 - (2^-65 + 2^-100)", X(1.0) - (0x1p-65 + 0x1p-100), -0x1p-64, 1.0},
      // 1/3: 0xAAAAAAAAAAAAAAAB * 2^-65, 683 units above the double 1/3.
      {"1 / 3", X(1.0) / 3.0, 683 * 0x1p-65, 1.0 / 3.0},
      // The 128-bit product's low word decides the rounding.
      {"(1 + 2^-52)^2", X(1.0 + 0x1p-52) * (1.0 + 0x1p-52), 0x1p-51, 1.0},
      {"x - x", X(0.1) - 0.1, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_SAME_DOUBLE(c.expected, (c.value - c.offset).toDouble());
  }
}

TEST(SoftExtended, SignsOfZeroFollowRoundToNearest) {
  EXPECT_SAME_DOUBLE(0.0, (X(0.1) - 0.1).toDouble());  // exact cancellation is +0
  EXPECT_SAME_DOUBLE(-0.0, (X(-0.0) + -0.0).toDouble());
  EXPECT_SAME_DOUBLE(0.0, (X(-0.0) + 0.0).toDouble());
  EXPECT_SAME_DOUBLE(-0.0, (X(-0.0) * 5.0).toDouble());
  EXPECT_SAME_DOUBLE(-0.0, (X(0.0) / -5.0).toDouble());
  EXPECT_SAME_DOUBLE(-3.0, (X(-0.0) + -3.0).toDouble());
}

TEST(SoftExtended, NarrowingRoundsTiesToEvenAndOverflowsOnlyBeyondTheLargestDouble) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  // DBL_MAX is (2^53 - 1) * 2^971; its half unit in the last place is 2^970.
  EXPECT_SAME_DOUBLE(DBL_MAX, (X(DBL_MAX) + 0x1p969).toDouble());  // below the tie
  EXPECT_THROW((X(DBL_MAX) + 0x1p970).toDouble(), EOverflow);      // the tie rounds to 2^1024
  EXPECT_THROW((X(-DBL_MAX) - 0x1p970).toDouble(), EOverflow);
  EXPECT_THROW((X(DBL_MAX) * 2.0).toDouble(), EOverflow);
  // 1 + 2^-53 is a tie between 1 and the next double: even is 1.
  EXPECT_SAME_DOUBLE(1.0, (X(1.0) + 0x1p-53).toDouble());
  EXPECT_SAME_DOUBLE(1.0 + 0x1p-51, (X(1.0 + 0x1p-52) + 0x1p-53).toDouble());
  // Subnormal results round once, at their own precision, silently.
  EXPECT_SAME_DOUBLE(0.0, (X(tiny) * 0.5).toDouble());                   // tie to even zero
  EXPECT_SAME_DOUBLE(tiny, (X(tiny) * 0.75).toDouble());                 // above the tie
  EXPECT_SAME_DOUBLE(2 * tiny, (X(tiny) * 1.5).toDouble());              // tie to even 2
  EXPECT_SAME_DOUBLE(-0.0, (X(-tiny) / 4.0).toDouble());                 // far below: signed zero
  EXPECT_SAME_DOUBLE(DBL_MIN, (X(DBL_MIN) - X(tiny) * 0.5).toDouble());  // tie to even: normal
  EXPECT_SAME_DOUBLE(0.0, (X(tiny) * 1e-300).toDouble());
}

}  // namespace
}  // namespace velunor
