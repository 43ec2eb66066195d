/*
 * Converts between temperature scales in Extended steps; equal scales return early and leave
 * `result` untouched.
 */
#include "core/temperature_converter.h"

#include "core/conversion_steps.h"
#include "core/extended.h"

namespace velunor {

double TemperatureConverter::convert(UnitIndex from, UnitIndex to) {
  if (from == to) return value;
  result = temperatureSteps<Extended>(value, from, to);
  return result;
}

}  // namespace velunor
