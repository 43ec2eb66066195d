/*
 * Returns the value untouched for equal units, otherwise runs the shared steps in Extended.
 */
#include "core/linear_converter.h"

#include "core/conversion_steps.h"
#include "core/extended.h"

namespace velunor {

double LinearConverter::convert(UnitIndex from, UnitIndex to) {
  if (from == to) return value;
  result = linearSteps<Extended>(category, value, from, to);
  return result;
}

}  // namespace velunor
