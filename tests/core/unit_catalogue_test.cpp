#include "core/unit_catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/bits.h"

namespace velunor {
namespace {

struct UnitRow {
  Category category;
  UnitIndex index;
  const char* name;
  std::optional<double> factor;  // none for Temperature
};

// Every unit in list order; the order is the program's own, not alphabetical.
const UnitRow kUnits[] = {
    {Category::Area, 0, "Hectares", 10000},
    {Category::Area, 1, "Square Centimeters", 0.0001},
    {Category::Area, 2, "Square Feet", 0.09290304},
    {Category::Area, 3, "Square Feet(US Survey)", 0.092903411613},  // its own rounded constant
    {Category::Area, 4, "Square Inches", 0.00064516},
    {Category::Area, 5, "Square Kilometers", 1000000},
    {Category::Area, 6, "Square Meters", 1},
    {Category::Area, 7, "Square Miles", 2589988.110336},
    {Category::Length, 0, "Centimeters", 0.01},
    {Category::Length, 1, "Feet", 0.3048},
    {Category::Length, 2, "Feet(Survey)", 0.3048006096},  // not the exact survey foot
    {Category::Length, 3, "Inches", 0.0254},
    {Category::Length, 4, "Meters", 1},
    {Category::Length, 5, "Miles(UK,US)", 1609.344},  // before the nautical mile
    {Category::Length, 6, "Miles(Nautical)", 1852},
    {Category::Length, 7, "Yards", 0.9144},
    {Category::Mass, 0, "Carats", 0.0002},
    {Category::Mass, 1, "Grams", 0.001},
    {Category::Mass, 2, "Kilograms", 1},
    {Category::Mass, 3, "Ounces", 0.028349523125},
    {Category::Mass, 4, "Ounces(Troy)", 0.0311034768},
    {Category::Mass, 5, "Pounds", 0.45359237},
    {Category::Mass, 6, "tons(Long)", 1016.0469088},  // small "t"
    {Category::Mass, 7, "tons(Short)", 907.18474},
    {Category::Temperature, 0, "Celsius", std::nullopt},
    {Category::Temperature, 1, "Fahrenheit", std::nullopt},
    {Category::Temperature, 2, "Kelvin", std::nullopt},
    {Category::Volume, 0, "Cubic Centimeters", 0.001},
    {Category::Volume, 1, "Cubic Feet", 28.316846592},
    {Category::Volume, 2, "Fluid Ounces(UK)", 0.0284130625},  // UK before US
    {Category::Volume, 3, "Fluid Ounces(US)", 0.0295735295625},
    {Category::Volume, 4, "Gallons(UK)", 4.54609},
    {Category::Volume, 5, "Gallons(US)", 3.785411784},
    {Category::Volume, 6, "Liters", 1},
};

TEST(UnitCatalogue, EveryUnitHasItsNameAndFactorAtItsIndex) {
  for (const UnitRow& row : kUnits) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(std::string(row.name), UnitCatalogue::unitName(row.category, row.index));
    ASSERT_EQ(row.factor.has_value(), UnitCatalogue::isLinear(row.category));
    if (row.factor) {
      EXPECT_SAME_DOUBLE(*row.factor, UnitCatalogue::conversionFactor(row.category, row.index));
    }
  }
}

TEST(UnitCatalogue, CategoriesInPageOrderWithCaptionsCountsAndBaseUnits) {
  struct Row {
    Category category;
    const char* caption;
    int count;
    UnitIndex base;  // -1: no base unit
  };
  const Row rows[] = {
      {Category::Area, "Area", 8, 6},
      {Category::Length, "Length", 8, 4},
      {Category::Mass, "Mass or Weight", 8, 2},  // small "or"
      {Category::Temperature, "Temperature", 3, -1},
      {Category::Volume, "Volume Or Capacity", 7, 6},  // capital "Or"
  };
  int total = 0;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.caption);
    EXPECT_EQ(row.category, UnitCatalogue::categories[i]);
    EXPECT_EQ(std::string(row.caption), UnitCatalogue::caption(row.category));
    EXPECT_EQ(row.count, UnitCatalogue::unitCount(row.category));
    total += UnitCatalogue::unitCount(row.category);
    EXPECT_EQ(row.category != Category::Temperature, UnitCatalogue::isLinear(row.category));
    if (row.base >= 0) {
      EXPECT_EQ(row.base, UnitCatalogue::baseUnit(row.category));
    }
  }
  EXPECT_EQ(34, total);
  EXPECT_EQ(std::size(kUnits), static_cast<std::size_t>(total));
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
