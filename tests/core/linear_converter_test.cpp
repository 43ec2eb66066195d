#include "core/linear_converter.h"

#include <gtest/gtest.h>

#include <string>

#include "core/exceptions.h"
#include "core/unit_catalogue.h"
#include "support/bits.h"

namespace velunor {
namespace {

struct LinearCase {
  Category category;
  UnitIndex from;
  UnitIndex to;
  double value;
  double expected;  // compared bit for bit
};

// A conversion whose result lies beyond the largest double.
struct OverflowCase {
  Category category;
  UnitIndex from;
  UnitIndex to;
  double value;
};

template <typename Case>
std::string name(const Case& c) {
  return testing::describe(c.value) + " " +
         std::string(UnitCatalogue::unitName(c.category, c.from)) + " -> " +
         std::string(UnitCatalogue::unitName(c.category, c.to));
}

TEST(LinearConverter, ResultsAreTheDoubleNearestTheTwoExtendedSteps) {
  const LinearCase cases[] = {
      // The product 12.000000000000000444 keeps its extra bits through the
      // division: the double just above 12, not 12.
      {Category::Length, 1, 3, 1, 12.000000000000002},
      {Category::Length, 7, 1, 1, 3},     // Yards -> Feet, exact
      {Category::Volume, 5, 3, 1, 128},   // Gallons(US) -> Fluid Ounces(US)
      {Category::Mass, 5, 3, 1, 16},      // Pounds -> Ounces
      {Category::Mass, 6, 5, 1, 2240},    // tons(Long) -> Pounds
      {Category::Area, 6, 0, 1, 0.0001},  // base source: only divides
      {Category::Area, 0, 6, 1, 10000},   // base target: only multiplies
      {Category::Area, 2, 5, 1, 9.290304000000001e-08},
      {Category::Area, 3, 5, 1, 9.2903411613e-08},
      {Category::Area, 3, 6, 1, 0.092903411613},
      {Category::Length, 2, 4, 1, 0.3048006096},
      // Double arithmetic would give 2787.0912000000003.
      {Category::Area, 2, 1, 3, 2787.0912},
      // The extended exponent keeps the product 2.59e311 from overflowing.
      {Category::Area, 7, 5, 1e305, 2.5899881103359998e305},
      {Category::Length, 1, 1, 0.1, 0.1},  // same unit: no arithmetic at all
  };
  for (const LinearCase& c : cases) {
    SCOPED_TRACE(name(c));
    LinearConverter converter(c.category, c.value);
    const double returned = converter.convert(c.from, c.to);
    EXPECT_SAME_DOUBLE(c.expected, returned);
    if (c.from != c.to) {
      EXPECT_SAME_DOUBLE(c.expected, converter.result);
    }
    EXPECT_SAME_DOUBLE(c.value, converter.value);
  }
}

TEST(LinearConverter, ResultsBeyondTheLargestDoubleOverflow) {
  const OverflowCase cases[] = {
      {Category::Area, 7, 1, 1e300},  // about 2.59e310
      {Category::Area, 7, 1, -1e300}, {Category::Length, 6, 0, 1.7976931348623157e308},
      {Category::Mass, 6, 0, 1e305},  {Category::Volume, 1, 0, 1e306},
  };
  for (const OverflowCase& c : cases) {
    SCOPED_TRACE(name(c));
    LinearConverter converter(c.category, c.value);
    EXPECT_THROW(converter.convert(c.from, c.to), EOverflow);
  }
}

TEST(LinearConverter, OverflowCarriesTheFloatingPointOverflowMessage) {
  try {
    LinearConverter(Category::Area, 1e300).convert(7, 1);
    FAIL() << "no overflow";
  } catch (const EOverflow& e) {
    EXPECT_STREQ("Floating point overflow", e.what());
  }
}

}  // namespace
}  // namespace velunor
