// The golden digest's conversions: for every ordered pair of different units
// of a category, kGoldenInputsPerPair values from the digest's generator, each
// below where its result stops fitting a double (or the largest double).
// Shared by the digest itself and the window's run of the same conversions.
#pragma once

#include <cfloat>

#include "core/category.h"
#include "core/convert.h"
#include "core/exceptions.h"
#include "core/unit_catalogue.h"
#include "support/double_source.h"

namespace velunor::testing {

inline constexpr std::uint64_t kGoldenSeed = 20261216;
inline constexpr int kGoldenInputsPerPair = 480;  // 216 ordered pairs: 103,680 conversions

// Calls visit(from, to, k, value) for each conversion of the category, in
// the digest's order, drawing the values from `source`.
template <class Visit>
void forEachGoldenConversion(Category category, DoubleSource& source, Visit&& visit) {
  const int n = UnitCatalogue::unitCount(category);
  for (UnitIndex i = 0; i < n; ++i) {
    for (UnitIndex j = 0; j < n; ++j) {
      if (i == j) continue;
      // Where the result stops fitting a double: the largest double
      // converted back, or the largest double when that overflows.
      double threshold = DBL_MAX;
      try {
        threshold = convertValue(category, DBL_MAX, j, i);
      } catch (const EOverflow&) {
      }
      for (int k = 0; k < kGoldenInputsPerPair; ++k) visit(i, j, k, source.next(threshold));
    }
  }
}

}  // namespace velunor::testing
