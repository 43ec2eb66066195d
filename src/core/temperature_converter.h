// Converts a temperature between two scales: Celsius, Fahrenheit, Kelvin and
// the command line's Rankine.
#pragma once

#include "core/category.h"

namespace velunor {

struct TemperatureConverter {
  explicit TemperatureConverter(double quantity) : value(quantity) {}

  // `value` on scale `to`; a scale to itself returns `value` bit for bit.
  // Throws EOverflow when the result does not fit a double.
  double convert(UnitIndex from, UnitIndex to);

  double value;
  double result = 0;  // the last conversion between two different scales
};

}  // namespace velunor
