/*
 * Checks the temperature formulas against exact expected bits, then the inputs at which they
 * overflow. Each case builds a TemperatureConverter around one input and calls convert with a pair
 * of unit indices; the table test compares both the returned double and the stored result. The
 * expected bits depend on each formula's own sequence of extended steps, so rearranging one or
 * routing it through a third unit can change the last bit.
 */
#include "core/temperature_converter.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "core/exceptions.h"
#include "support/bits.h"

namespace velunor {
namespace {

constexpr UnitIndex kC = 0, kF = 1, kK = 2;

struct TemperatureCase {
  UnitIndex from;
  UnitIndex to;
  double value;
  // Bits rather than a double, so that an expected value can be given as an exact pattern:
  // 0xC044000000000001 is the double next to -40, away from zero.
  std::uint64_t expectedBits;
};

TEST(TemperatureConverter, EachFormulaRunsItsOwnStepsInExtendedPrecision) {
  using testing::bitsOf;
  const TemperatureCase cases[] = {
      {kC, kF, 0, bitsOf(32)},
      {kC, kF, 100, bitsOf(212)},
      {kF, kC, 212, bitsOf(100)},
      {kF, kC, 32, bitsOf(0)},
      {kF, kC, -40, bitsOf(-40)},
      {kK, kC, 273.15, bitsOf(0)},
      {kK, kF, 373.15, bitsOf(212)},
      {kF, kK, -459.67, bitsOf(0)},
      {kC, kK, 0, bitsOf(273.15)},
      {kK, kC, 0, bitsOf(-273.15)},
      {kK, kC, 300, bitsOf(26.850000000000023)},
      // The product with 0.2 stays extended until 32 is added; double
      // arithmetic gives -40 exactly.
      {kC, kF, -40, 0xC044000000000001},
      {kC, kF, 37, 0x4058A66666666667},
      {kF, kC, 98.6, 0x40427FFFFFFFFFFF},
      // Not the same as Fahrenheit -> Celsius -> Kelvin.
      {kF, kK, 32, 0x4071126666666667},
      {kK, kF, 0, 0xC07CBAB851EB851E},
      // Double arithmetic gives -9.904000000000003: visible at 15 digits.
      {kC, kF, -23.28, 0xC023CED916872B05},
      // The offset is lost in rounding: the largest double comes back.
      {kC, kK, DBL_MAX, bitsOf(DBL_MAX)},
      {kK, kC, DBL_MAX, bitsOf(DBL_MAX)},
  };
  for (const TemperatureCase& c : cases) {
    SCOPED_TRACE(testing::describe(c.value) + " from " + std::to_string(c.from) + " to " +
                 std::to_string(c.to));
    TemperatureConverter converter(c.value);
    EXPECT_SAME_DOUBLE(testing::fromBits(c.expectedBits), converter.convert(c.from, c.to));
    EXPECT_SAME_DOUBLE(testing::fromBits(c.expectedBits), converter.result);
  }
}

TEST(TemperatureConverter, OnlyTheTwoFormulasToFahrenheitOverflow) {
  // 9.9e307 * 1.8 is 1.782e308, just under DBL_MAX at about 1.798e308.
  EXPECT_NEAR(1.782e308, TemperatureConverter(9.9e307).convert(kC, kF), 1e305);
  EXPECT_NEAR(9.987e307, TemperatureConverter(DBL_MAX).convert(kF, kC), 1e305);
  EXPECT_GT(TemperatureConverter(DBL_MAX).convert(kF, kK), 9.9e307);
  struct OverflowCase {
    UnitIndex from;
    UnitIndex to;
    double value;
  };
  // 1e308 * 1.8 is 1.8e308, just past DBL_MAX; the offsets are far too small to matter at this
  // size.
  const OverflowCase overflowing[] = {
      {kC, kF, 1e308}, {kC, kF, -1e308}, {kK, kF, 1e308}, {kK, kF, -1e308}, {kC, kF, DBL_MAX},
  };
  for (const OverflowCase& c : overflowing) {
    SCOPED_TRACE(testing::describe(c.value) + " to Fahrenheit from " + std::to_string(c.from));
    EXPECT_THROW(TemperatureConverter(c.value).convert(c.from, c.to), EOverflow);
  }
}

}  // namespace
}  // namespace velunor
