#include "core/linear_converter.h"

#include "core/conversion_steps.h"
#include "core/convert.h"
#include "core/extended.h"

namespace velunor {

double LinearConverter::convert(UnitIndex from, UnitIndex to) {
  if (from == to) return value;
  result = linearSteps<Extended>(category, value, from, to);
  return result;
}

}  // namespace velunor

namespace velunor {

double convertSum(Category category, std::span<const double> values,
                  std::span<const UnitIndex> units, UnitIndex to) {
  return sumSteps<Extended>(category, values, units, to);
}

}  // namespace velunor
