// Every unit's definition against its value in SI units, written apart from
// the data (tests/support/unit_references.h, from the defining documents).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "core/exact_conversion.h"
#include "core/unit_catalogue.h"
#include "support/exact_decimal.h"
#include "support/unit_references.h"

namespace velunor {
namespace {

using testing::stripped;
using testing::times;

using testing::kReferences;
using testing::Reference;


// ---- Exact fractions of decimal digit strings, slow and plain. ----


// numerator / denominator, both integers in digits.
struct Fraction {
  std::string numerator, denominator;
};

// "0.45359237" or "4.4482216152605/0.3048" as a fraction of integers.
Fraction fractionOf(const std::string& text) {
  const auto decimal = [](const std::string& d) {
    const std::size_t point = d.find('.');
    if (point == std::string::npos) return Fraction{stripped(d), "1"};
    return Fraction{stripped(d.substr(0, point) + d.substr(point + 1)),
                    "1" + std::string(d.size() - point - 1, '0')};
  };
  const std::size_t bar = text.find('/');
  if (bar == std::string::npos) return decimal(text);
  const Fraction n = decimal(text.substr(0, bar)), d = decimal(text.substr(bar + 1));
  return {times(n.numerator, d.denominator), times(n.denominator, d.numerator)};
}

bool sameFraction(const Fraction& a, const Fraction& b) {
  return times(a.numerator, b.denominator) == times(b.numerator, a.denominator);
}

int compareDigits(const std::string& a, const std::string& b) {
  const std::string x = stripped(a), y = stripped(b);
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

// A positive double exactly, as a fraction.
Fraction exactOf(double d) {
  int e = 0;
  const double f = std::frexp(d, &e);
  const auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
  e -= 53;
  std::string power = "1";
  for (int k = 0; k < std::abs(e); ++k) power = testing::timesSmall(power, 2);
  return e >= 0 ? Fraction{times(std::to_string(m), power), "1"}
                : Fraction{std::to_string(m), power};
}

// Whether the double is the one nearest the fraction: the fraction lies
// within half a gap of it on either side (at worst on the midpoint).
bool nearest(double d, const Fraction& r) {
  const Fraction up = exactOf(std::nextafter(d, INFINITY)), down = exactOf(std::nextafter(d, 0.0));
  const Fraction x = exactOf(d);
  // 2r <= x + up and 2r >= x + down, over a common denominator.
  const auto twice = [](const Fraction& a) { return Fraction{testing::timesSmall(a.numerator, 2), a.denominator}; };
  const auto sum = [](const Fraction& a, const Fraction& b) {
    // Both denominators are powers of two: the larger is a multiple of the smaller.
    const bool aLarger = compareDigits(a.denominator, b.denominator) >= 0;
    const Fraction& big = aLarger ? a : b;
    const Fraction& small = aLarger ? b : a;
    std::string scale = "1", denominator = small.denominator;
    while (compareDigits(denominator, big.denominator) < 0) {
      denominator = testing::timesSmall(denominator, 2);
      scale = testing::timesSmall(scale, 2);
    }
    const std::string n = times(small.numerator, scale);
    // n + big.numerator
    std::string s;
    int carry = 0;
    for (std::size_t k = 0; k < std::max(n.size(), big.numerator.size()) || carry; ++k) {
      const int digit = carry + (k < n.size() ? n[n.size() - 1 - k] - '0' : 0) +
                        (k < big.numerator.size() ? big.numerator[big.numerator.size() - 1 - k] - '0' : 0);
      s.insert(s.begin(), static_cast<char>('0' + digit % 10));
      carry = digit / 10;
    }
    return Fraction{stripped(s), big.denominator};
  };
  const Fraction r2 = twice(r), high = sum(x, up), low = sum(x, down);
  const int aboveLow = compareDigits(times(r2.numerator, low.denominator), times(low.numerator, r2.denominator));
  const int belowHigh = compareDigits(times(r2.numerator, high.denominator), times(high.numerator, r2.denominator));
  return aboveLow >= 0 && belowHigh <= 0;
}

struct Found {
  Category category;
  UnitIndex index;
};

std::vector<Found> allUnits() {
  std::vector<Found> units;
  for (const Category category : UnitCatalogue::allCategories)
    for (UnitIndex i = 0; i < UnitCatalogue::allUnitCount(category); ++i) units.push_back({category, i});
  return units;
}

const Reference* referenceOf(std::string_view caption) {
  for (const Reference& r : kReferences)
    if (caption == r.caption) return &r;
  return nullptr;
}

// The exact converter from each unit to its category's base (kelvin for a
// scale) gives exactly the reference: result = (x + offset) x size.
TEST(UnitDefinitions, EveryUnitIsExactlyItsValueInSI) {
  std::size_t checked = 0;
  for (const Found unit : allUnits()) {
    const std::string_view caption = UnitCatalogue::unitName(unit.category, unit.index);
    SCOPED_TRACE(std::string(caption));
    const Reference* reference = referenceOf(caption);
    ASSERT_NE(nullptr, reference) << "no reference value";
    ++checked;
    const UnitIndex base = unit.category == Category::Temperature ? 2 : UnitCatalogue::baseUnit(unit.category);
    const ExactConverter::Terms terms = ExactConverter(unit.category, unit.index, base).terms();
    const Fraction size = fractionOf(reference->size), offset = fractionOf(reference->offset);
    // multiplier / divisor = size; offset / divisor = offset x size.
    EXPECT_TRUE(sameFraction({terms.multiplier, terms.divisor}, size))
        << terms.multiplier << " / " << terms.divisor;
    EXPECT_FALSE(terms.offsetNegative && terms.offset != "0");
    EXPECT_TRUE(sameFraction({terms.offset, terms.divisor},
                             {times(offset.numerator, size.numerator),
                              times(offset.denominator, size.denominator)}))
        << terms.offset << " / " << terms.divisor;
  }
  EXPECT_EQ(std::size(kReferences), checked);  // no reference for a unit that is gone
}

// The window arithmetic's factor of each of the command line's own units is
// the double nearest the reference.
TEST(UnitDefinitions, EachFactorIsTheDoubleNearestTheDefinition) {
  for (const Found unit : allUnits()) {
    const UnitRow& row = UnitCatalogue::row(unit.category, unit.index);
    if (row.inWindow || unit.category == Category::Temperature) continue;  // the window's constants
    SCOPED_TRACE(std::string(row.caption));
    const Reference* reference = referenceOf(row.caption);
    ASSERT_NE(nullptr, reference);
    EXPECT_TRUE(nearest(UnitCatalogue::conversionFactor(unit.category, unit.index),
                        fractionOf(reference->size)));
  }
}

}  // namespace
}  // namespace velunor
