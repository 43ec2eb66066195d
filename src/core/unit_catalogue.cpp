#include "core/unit_catalogue.h"

#include <cstddef>

#include "core/unit_data.h"

namespace velunor {
namespace {

using unit_data::kUnitRows;

// 1. Where each category's rows begin and how many there are, the window's
//    among them; the rows of a category stand together, the window's first.
constexpr std::size_t firstRow(Category category) {
  for (std::size_t k = 0; k < std::size(kUnitRows); ++k) {
    if (kUnitRows[k].category == category) return k;
  }
  return std::size(kUnitRows);
}
constexpr std::size_t rowCount(Category category) {
  std::size_t count = 0;
  for (const UnitRow& row : kUnitRows) count += row.category == category ? 1 : 0;
  return count;
}
constexpr std::size_t windowCount(Category category) {
  std::size_t count = 0;
  for (const UnitRow& row : kUnitRows) count += row.category == category && row.inWindow ? 1 : 0;
  return count;
}
constexpr bool rowsInOrder() {
  for (const Category category : UnitCatalogue::allCategories) {
    const std::size_t first = firstRow(category), count = rowCount(category);
    if (count == 0) return false;
    for (std::size_t k = first; k < first + count; ++k) {
      if (kUnitRows[k].category != category) return false;                       // together
      if (kUnitRows[k].inWindow != (k < first + windowCount(category))) return false;  // window first
    }
  }
  return true;
}
static_assert(rowsInOrder(), "a category's rows stand together, the window's units first");

// 2. The window's list of a category, and every unit's factor.
template <Category category>
constexpr auto windowCaptions() {
  std::array<std::string_view, windowCount(category)> captions{};
  for (std::size_t k = 0; k < captions.size(); ++k) captions[k] = kUnitRows[firstRow(category) + k].caption;
  return captions;
}
template <Category category>
constexpr auto factors() {
  std::array<ConversionFactor, category == Category::Temperature ? 0 : rowCount(category)> values{};
  for (std::size_t k = 0; k < values.size(); ++k) values[k] = kUnitRows[firstRow(category) + k].factor;
  return values;
}
// The base unit: the one defined as "1", whose factor is exactly 1.
template <Category category>
constexpr UnitIndex baseUnit() {
  if (category == Category::Temperature) return -1;
  UnitIndex base = -1;
  for (std::size_t k = 0; k < rowCount(category); ++k) {
    const UnitRow& row = kUnitRows[firstRow(category) + k];
    if (row.definition == "1") {
      if (base >= 0 || row.factor != 1) return -2;
      base = static_cast<UnitIndex>(k);
    }
  }
  return base;
}

template <Category category>
struct Tables {
  static constexpr auto captions = windowCaptions<category>();
  static constexpr auto values = factors<category>();
  static constexpr UnitIndex base = baseUnit<category>();
  static_assert(category == Category::Temperature ? base == -1 : base >= 0,
                "one base unit, defined as 1 with the factor 1");
  static constexpr CategoryEntry entry(std::string_view caption) {
    return {category, caption, captions, values, base,
            std::span<const UnitRow>(kUnitRows + firstRow(category), rowCount(category))};
  }
};

// 3. The categories in the enumeration's order.
constexpr std::array<CategoryEntry, UnitCatalogue::allCategories.size()> kEntries{{
    Tables<Category::Area>::entry("Area"),
    Tables<Category::Length>::entry("Length"),
    Tables<Category::Mass>::entry("Mass or Weight"),
    Tables<Category::Temperature>::entry("Temperature"),
    Tables<Category::Volume>::entry("Volume Or Capacity"),
    Tables<Category::Speed>::entry("Speed"),
    Tables<Category::Time>::entry("Time"),
    Tables<Category::Pressure>::entry("Pressure"),
    Tables<Category::Energy>::entry("Energy"),
    Tables<Category::Power>::entry("Power"),
    Tables<Category::DataSize>::entry("Data Size"),
}};
static_assert([] {
  for (std::size_t k = 0; k < kEntries.size(); ++k) {
    if (kEntries[k].category != UnitCatalogue::allCategories[k] ||
        static_cast<std::size_t>(kEntries[k].category) != k)
      return false;
  }
  return true;
}());

}  // namespace

const CategoryEntry& UnitCatalogue::entry(Category category) {
  // The entry is static, so the reference stays valid while the program runs.
  return kEntries[static_cast<std::size_t>(category)];
}

}  // namespace velunor
