// One conversion in any category, through that category's converter.
#pragma once

#include "core/category.h"
#include "core/linear_converter.h"
#include "core/temperature_converter.h"

namespace velunor {

inline double convertValue(Category category, double value, UnitIndex from, UnitIndex to) {
  if (category == Category::Temperature) return TemperatureConverter(value).convert(from, to);
  return LinearConverter(category, value).convert(from, to);
}

}  // namespace velunor
