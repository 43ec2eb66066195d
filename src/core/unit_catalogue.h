// The catalogue of categories and units. Plain static data (core/unit_data.h):
// nothing adds, removes, renames or reorders a unit while the program runs.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/category.h"

namespace velunor {

// Where a unit's exact definition comes from.
enum class DefinitionSource {
  SI,           // the SI Brochure, with the units it accepts (hectare, litre, tonne, au, eV)
  Yard1959,     // the international yard and pound of 1959: 0.9144 m, 0.45359237 kg
  USCustomary,  // the US customary units (NIST Handbook 44, appendix C)
  UKImperial,   // the UK's imperial units (Weights and Measures Act 1985)
  NIST,         // NIST Special Publication 811, appendix B
  IEC,          // IEC 80000-13: the bit, the byte and the binary prefixes
};

// One unit: a row of core/unit_data.h.
struct UnitRow {
  Category category;
  std::string_view caption;  // as the window's list shows it, or as --list does
  bool inWindow;             // one of the window's units, at its list position
  // Symbols, read only in the case written ("mL", "ML"), and names, read in
  // any case of their ASCII letters ("ft", "Feet"); "|" between them.
  std::string_view symbols;
  std::string_view names;
  // The exact size in the category's base unit: a decimal, or decimals
  // multiplied and divided ("1200/3937", "0.45359237*9.80665/0.3048"). For
  // a temperature, kelvin from x: "x", "x*5/9", "(x+273.15)",
  // "(x+459.67)*5/9".
  std::string_view definition;
  // What the window's arithmetic multiplies by: the double nearest the
  // definition, or for the window's units the double nearest the constant
  // its list has always used. For a temperature, the scale to kelvin.
  double factor;
  DefinitionSource source;
  // A temperature only: what is added before the scale, and the scale from
  // kelvin back.
  double offset = 0;
  double inverse = 1;
};

struct CategoryEntry {
  Category category;
  std::string_view caption;                   // the tab page's caption, or --list's heading
  std::span<const std::string_view> names;    // the window's list, in list order
  std::span<const ConversionFactor> factors;  // every unit's; empty for Temperature
  UnitIndex baseUnit;                         // -1 for Temperature
  std::span<const UnitRow> rows;              // every unit, the window's first
};

class UnitCatalogue {
 public:
  // The window's categories, in page order.
  static constexpr std::array<Category, 5> categories{
      Category::Area, Category::Length, Category::Mass, Category::Temperature, Category::Volume};
  // Every category, the window's first.
  static constexpr std::array<Category, 11> allCategories{
      Category::Area,  Category::Length, Category::Mass,     Category::Temperature,
      Category::Volume, Category::Speed, Category::Time,     Category::Pressure,
      Category::Energy, Category::Power, Category::DataSize};

  static const CategoryEntry& entry(Category category);
  static std::string_view caption(Category category) { return entry(category).caption; }
  // The window's units: its lists' length.
  static int unitCount(Category category) { return static_cast<int>(entry(category).names.size()); }
  // Every unit, the command line's own included.
  static int allUnitCount(Category category) { return static_cast<int>(entry(category).rows.size()); }
  static const UnitRow& row(Category category, UnitIndex index) {
    return entry(category).rows[static_cast<std::size_t>(index)];
  }
  static std::string_view unitName(Category category, UnitIndex index) {
    return row(category, index).caption;
  }
  static bool isLinear(Category category) { return category != Category::Temperature; }
  // Linear categories only.
  static ConversionFactor conversionFactor(Category category, UnitIndex index) {
    return entry(category).factors[static_cast<std::size_t>(index)];
  }
  // Linear categories only: the unit whose factor is exactly 1.
  static UnitIndex baseUnit(Category category) { return entry(category).baseUnit; }
};

}  // namespace velunor
