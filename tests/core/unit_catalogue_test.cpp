#include "core/unit_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "support/bits.h"

namespace velunor {
namespace {

struct UnitRow {
  Category category;
  const char* name;
  std::optional<double> factor;  // in the base unit; none for Temperature
  bool base;                     // the category's base unit, whose factor is exactly 1
};

constexpr bool kBase = true;

// clang-format off
// Every unit in list order, which is the program's own, not alphabetical:
// the index of a row within its category is the unit's index. The factors
// are the exact legal definitions unless the comment says otherwise.
const UnitRow kUnits[] = {
    {Category::Area,        "Hectares",               10000,            false},
    {Category::Area,        "Square Centimeters",     0.0001,           false},
    {Category::Area,        "Square Feet",            0.09290304,       false},  // (0.3048 m)^2
    {Category::Area,        "Square Feet(US Survey)", 0.092903411613,   false},  // a rounded constant of its own
    {Category::Area,        "Square Inches",          0.00064516,       false},  // (0.0254 m)^2
    {Category::Area,        "Square Kilometers",      1000000,          false},
    {Category::Area,        "Square Meters",          1,                kBase},
    {Category::Area,        "Square Miles",           2589988.110336,   false},  // (1609.344 m)^2
    {Category::Length,      "Centimeters",            0.01,             false},
    {Category::Length,      "Feet",                   0.3048,           false},  // international foot, 1959
    {Category::Length,      "Feet(Survey)",           0.3048006096,     false},  // rounded: not 1200/3937 m
    {Category::Length,      "Inches",                 0.0254,           false},
    {Category::Length,      "Meters",                 1,                kBase},
    {Category::Length,      "Miles(UK,US)",           1609.344,         false},  // before the nautical mile
    {Category::Length,      "Miles(Nautical)",        1852,             false},
    {Category::Length,      "Yards",                  0.9144,           false},
    {Category::Mass,        "Carats",                 0.0002,           false},  // metric carat
    {Category::Mass,        "Grams",                  0.001,            false},
    {Category::Mass,        "Kilograms",              1,                kBase},
    {Category::Mass,        "Ounces",                 0.028349523125,   false},  // avoirdupois: pound / 16
    {Category::Mass,        "Ounces(Troy)",           0.0311034768,     false},
    {Category::Mass,        "Pounds",                 0.45359237,       false},  // international pound, 1959
    {Category::Mass,        "tons(Long)",             1016.0469088,     false},  // small "t"; 2240 pounds
    {Category::Mass,        "tons(Short)",            907.18474,        false},  // 2000 pounds
    {Category::Temperature, "Celsius",                std::nullopt,     false},
    {Category::Temperature, "Fahrenheit",             std::nullopt,     false},
    {Category::Temperature, "Kelvin",                 std::nullopt,     false},
    {Category::Volume,      "Cubic Centimeters",      0.001,            false},
    {Category::Volume,      "Cubic Feet",             28.316846592,     false},  // (0.3048 m)^3 in liters
    {Category::Volume,      "Fluid Ounces(UK)",       0.0284130625,     false},  // UK before US; gallon / 160
    {Category::Volume,      "Fluid Ounces(US)",       0.0295735295625,  false},  // US gallon / 128
    {Category::Volume,      "Gallons(UK)",            4.54609,          false},
    {Category::Volume,      "Gallons(US)",            3.785411784,      false},  // 231 cubic inches
    {Category::Volume,      "Liters",                 1,                kBase},
};
// clang-format on

// The table above, unit by unit: name, factor and base at each index, and
// every unit of the catalogue in it (34 in all).
TEST(UnitCatalogue, EveryUnitHasItsNameFactorAndBaseAtItsIndex) {
  std::map<Category, int> seen;
  for (const UnitRow& row : kUnits) {
    SCOPED_TRACE(row.name);
    const UnitIndex index = seen[row.category]++;
    EXPECT_EQ(std::string(row.name), UnitCatalogue::unitName(row.category, index));
    ASSERT_EQ(row.factor.has_value(), UnitCatalogue::isLinear(row.category));
    if (row.factor) {
      EXPECT_SAME_DOUBLE(*row.factor, UnitCatalogue::conversionFactor(row.category, index));
      EXPECT_EQ(row.base, index == UnitCatalogue::baseUnit(row.category));
    }
  }
  int total = 0;
  for (Category category : UnitCatalogue::categories) {
    EXPECT_EQ(seen[category], UnitCatalogue::unitCount(category));
    total += UnitCatalogue::unitCount(category);
  }
  EXPECT_EQ(34, total);
}

TEST(UnitCatalogue, CategoriesInPageOrderWithTheirCaptions) {
  struct Row {
    Category category;
    const char* caption;
  };
  const Row rows[] = {
      {Category::Area, "Area"},
      {Category::Length, "Length"},
      {Category::Mass, "Mass or Weight"},  // small "or"
      {Category::Temperature, "Temperature"},
      {Category::Volume, "Volume Or Capacity"},  // capital "Or"
  };
  ASSERT_EQ(std::size(rows), UnitCatalogue::categories.size());
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].caption);
    EXPECT_EQ(rows[i].category, UnitCatalogue::categories[i]);
    EXPECT_EQ(std::string(rows[i].caption), UnitCatalogue::caption(rows[i].category));
    EXPECT_EQ(rows[i].category != Category::Temperature, UnitCatalogue::isLinear(rows[i].category));
  }
}

TEST(UnitCatalogue, EachLinearCategoryHasExactlyOneUnitFactorAtItsBase) {
  for (Category category : UnitCatalogue::categories) {
    if (!UnitCatalogue::isLinear(category)) continue;
    SCOPED_TRACE(std::string(UnitCatalogue::caption(category)));
    for (UnitIndex i = 0; i < UnitCatalogue::unitCount(category); ++i) {
      const double factor = UnitCatalogue::conversionFactor(category, i);
      EXPECT_GT(factor, 0.0);
      EXPECT_EQ(i == UnitCatalogue::baseUnit(category), factor == 1.0) << "index " << i;
    }
  }
}

}  // namespace
}  // namespace velunor
