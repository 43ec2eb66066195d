// Properties that hold for every ordered pair of units of every category.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "core/convert.h"
#include "core/unit_catalogue.h"
#include "support/bits.h"

namespace velunor {
namespace {

std::string pairName(Category category, UnitIndex from, UnitIndex to) {
  return std::string(UnitCatalogue::unitName(category, from)) + " -> " +
         std::string(UnitCatalogue::unitName(category, to));
}

// The list spans ordinary values, both ends of the normal range and the subnormals, so that
// arithmetic slipped into a same-unit conversion has many chances to change a bit.
const double kSamples[] = {
    1.0,
    -2.5,
    0.1,
    12345.678,
    1e-300,
    6.02214076e23,
    9.9e307,
    DBL_MAX,
    DBL_MIN,
    std::numeric_limits<double>::denorm_min(),  // smallest subnormal
    std::nextafter(DBL_MIN, 0.0),               // largest subnormal
};

TEST(ConverterProperties, AUnitToItselfReturnsTheValueBitForBit) {
  for (Category category : UnitCatalogue::categories) {
    for (UnitIndex i = 0; i < UnitCatalogue::unitCount(category); ++i) {
      SCOPED_TRACE(pairName(category, i, i));
      for (double value : kSamples) {
        EXPECT_SAME_DOUBLE(value, convertValue(category, value, i, i));
        EXPECT_SAME_DOUBLE(-value, convertValue(category, -value, i, i));
      }
      // Checked by its bits because -0.0 == 0.0 holds: adding an offset and taking it off again
      // would give +0.0, which a plain comparison would miss.
      EXPECT_SAME_DOUBLE(-0.0, convertValue(category, -0.0, i, i));
    }
  }
}

TEST(ConverterProperties, ZeroGivesZeroBetweenLinearUnits) {
  for (Category category : UnitCatalogue::categories) {
    // Temperature formulas add offsets, so zero does not map to zero there: 0 Celsius is 32
    // Fahrenheit.
    if (!UnitCatalogue::isLinear(category)) continue;
    const int n = UnitCatalogue::unitCount(category);
    for (UnitIndex i = 0; i < n; ++i) {
      for (UnitIndex j = 0; j < n; ++j) {
        SCOPED_TRACE(pairName(category, i, j));
        EXPECT_SAME_DOUBLE(0.0, convertValue(category, 0.0, i, j));
      }
    }
  }
}

TEST(ConverterProperties, NegatingTheInputNegatesALinearResult) {
  for (Category category : UnitCatalogue::categories) {
    if (!UnitCatalogue::isLinear(category)) continue;
    const int n = UnitCatalogue::unitCount(category);
    for (UnitIndex i = 0; i < n; ++i) {
      for (UnitIndex j = 0; j < n; ++j) {
        SCOPED_TRACE(pairName(category, i, j));
        // 1e-310 is subnormal, and 1e300 overflows for some pairs, such as Square Miles to Square
        // Centimeters at about 2.59e310, which takes the catch branch below.
        for (double value : {1.0, 0.1, 3.0, 1e-310, 1e300, 123.456}) {
          double positive = 0;
          try {
            positive = convertValue(category, value, i, j);
          } catch (const std::exception&) {
            // Overflow has to be symmetric too. There is no positive result to negate, so the
            // comparison after the block is skipped.
            EXPECT_ANY_THROW(convertValue(category, -value, i, j));
            continue;
          }
          EXPECT_SAME_DOUBLE(-positive, convertValue(category, -value, i, j));
        }
      }
    }
  }
}

}  // namespace
}  // namespace velunor
