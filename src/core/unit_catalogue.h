// The fixed table of categories and units. Plain static data: nothing adds,
// removes, renames or reorders a unit while the program runs.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/category.h"

namespace velunor {

struct CategoryEntry {
  Category category;
  std::string_view caption;                   // the tab page's caption
  std::span<const std::string_view> names;    // display names in list order
  std::span<const ConversionFactor> factors;  // empty for Temperature
  UnitIndex baseUnit;                         // -1 for Temperature
};

class UnitCatalogue {
 public:
  static constexpr std::array<Category, 5> categories{
      Category::Area, Category::Length, Category::Mass, Category::Temperature, Category::Volume};

  static const CategoryEntry& entry(Category category);
  static std::string_view caption(Category category) { return entry(category).caption; }
  static int unitCount(Category category) { return static_cast<int>(entry(category).names.size()); }
  static std::string_view unitName(Category category, UnitIndex index) {
    return entry(category).names[static_cast<std::size_t>(index)];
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
