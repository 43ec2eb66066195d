// Converts a value between two units of one linear category (Area, Length,
// Mass, Volume). A page builds one for every conversion.
#pragma once

#include "core/category.h"

namespace velunor {

struct LinearConverter {
  LinearConverter(Category ofCategory, double quantity) : category(ofCategory), value(quantity) {}

  // `value` in unit `to`; a unit to itself returns `value` bit for bit.
  // Throws EOverflow when the result does not fit a double.
  double convert(UnitIndex from, UnitIndex to);

  Category category;
  double value;
  double result = 0;  // the last conversion between two different units
};

}  // namespace velunor
