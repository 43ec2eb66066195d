/*
 * Holds the units of five categories as compile-time arrays and hands out a category's entry by
 * reference. The spans in an entry view these arrays, so one unit index picks both a name and its
 * factor. Reordering a names array therefore means reordering its factors, its base index and the
 * indices in the unit-name tables.
 */
#include "core/unit_catalogue.h"

namespace velunor {
namespace {

// Each factor is the double nearest the decimal written here. The two survey
// units carry their own rounded constants, used exactly as written.
constexpr std::array<std::string_view, 8> kAreaNames{
    "Hectares",      "Square Centimeters", "Square Feet",   "Square Feet(US Survey)",
    "Square Inches", "Square Kilometers",  "Square Meters", "Square Miles"};
// Square meters in one unit: 3 hectares are 3 * 10000 = 30000.
constexpr std::array<ConversionFactor, 8> kAreaFactors{
    10000, 0.0001, 0.09290304, 0.092903411613, 0.00064516, 1000000, 1, 2589988.110336};

constexpr std::array<std::string_view, 8> kLengthNames{"Centimeters",     "Feet",   "Feet(Survey)",
                                                       "Inches",          "Meters", "Miles(UK,US)",
                                                       "Miles(Nautical)", "Yards"};
constexpr std::array<ConversionFactor, 8> kLengthFactors{0.01, 0.3048,   0.3048006096, 0.0254,
                                                         1,    1609.344, 1852,         0.9144};

constexpr std::array<std::string_view, 8> kMassNames{"Carats",     "Grams",        "Kilograms",
                                                     "Ounces",     "Ounces(Troy)", "Pounds",
                                                     "tons(Long)", "tons(Short)"};
constexpr std::array<ConversionFactor, 8> kMassFactors{
    0.0002, 0.001, 1, 0.028349523125, 0.0311034768, 0.45359237, 1016.0469088, 907.18474};

// No factors here: the scales also differ in their zero points (0 Celsius is 32 Fahrenheit), so
// one multiplier cannot convert them.
constexpr std::array<std::string_view, 3> kTemperatureNames{"Celsius", "Fahrenheit", "Kelvin"};

constexpr std::array<std::string_view, 7> kVolumeNames{
    "Cubic Centimeters", "Cubic Feet", "Fluid Ounces(UK)", "Fluid Ounces(US)", "Gallons(UK)",
    "Gallons(US)",       "Liters"};
constexpr std::array<ConversionFactor, 7> kVolumeFactors{
    0.001, 28.316846592, 0.0284130625, 0.0295735295625, 4.54609, 3.785411784, 1};

// Rows stand in the order of the Category values, because entry() indexes by that value and does
// not search.
constexpr std::array<CategoryEntry, 5> kEntries{{
    {Category::Area, "Area", kAreaNames, kAreaFactors, 6},
    {Category::Length, "Length", kLengthNames, kLengthFactors, 4},
    {Category::Mass, "Mass or Weight", kMassNames, kMassFactors, 2},
    {Category::Temperature, "Temperature", kTemperatureNames, {}, -1},
    {Category::Volume, "Volume Or Capacity", kVolumeNames, kVolumeFactors, 6},
}};

}  // namespace

const CategoryEntry& UnitCatalogue::entry(Category category) {
  // The entry is static, so the reference stays valid while the program runs.
  return kEntries[static_cast<std::size_t>(category)];
}

}  // namespace velunor
