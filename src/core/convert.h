// One conversion in any category, through that category's converter.
#pragma once

#include <span>

#include "core/category.h"
#include "core/linear_converter.h"
#include "core/temperature_converter.h"

namespace velunor {

inline double convertValue(Category category, double value, UnitIndex from, UnitIndex to) {
  if (category == Category::Temperature) return TemperatureConverter(value).convert(from, to);
  return LinearConverter(category, value).convert(from, to);
}

// A value of several parts, each in its own unit of one linear category,
// in unit `to`. Throws EOverflow when the result does not fit a double.
double convertSum(Category category, std::span<const double> values,
                  std::span<const UnitIndex> units, UnitIndex to);

}  // namespace velunor
