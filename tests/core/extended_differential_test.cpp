// The software extended arithmetic against the x87 unit, bit for bit, on
// every ordered pair of every category and on the raw operations.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "core/conversion_steps.h"
#include "core/exceptions.h"
#include "core/native_extended.h"
#include "core/soft_extended.h"
#include "support/bits.h"
#include "support/double_source.h"

namespace velunor {
namespace {

using testing::DoubleSource;

#ifdef VELUNOR_HAS_NATIVE_EXTENDED

// A result or the fact that narrowing overflowed.
template <class F>
std::optional<double> outcome(F&& f) {
  // Only EOverflow becomes an empty optional; any other exception escapes and fails the test
  // instead of counting as agreement.
  try {
    return f();
  } catch (const EOverflow&) {
    return std::nullopt;
  }
}

void expectSameOutcome(const std::optional<double>& native, const std::optional<double>& soft) {
  ASSERT_EQ(native.has_value(), soft.has_value()) << "overflow differs";
  if (native) {
    EXPECT_SAME_DOUBLE(*native, *soft);
  }
}

TEST(ExtendedDifferential, ConvertersAgreeOnAMillionRandomCasesOverEveryPair) {
  DoubleSource source(20261215);
  const int casesPerPair = 4700;  // 216 ordered pairs of different units: over a million cases
  long compared = 0;
  for (Category category : UnitCatalogue::categories) {
    const int n = UnitCatalogue::unitCount(category);
    for (UnitIndex i = 0; i < n; ++i) {
      for (UnitIndex j = 0; j < n; ++j) {
        if (i == j) continue;  // no arithmetic on the diagonal
        // A Fahrenheit result grows as 1.8 times a Celsius input, so this is roughly where that
        // conversion starts to overflow; it serves all temperature pairs.
        double threshold = DBL_MAX / 1.8;
        if (UnitCatalogue::isLinear(category)) {
          // The input whose result lies near DBL_MAX, since a linear result is value * from factor
          // / to factor. Square Miles to Square Centimeters gives DBL_MAX / 2589988.11 * 0.0001,
          // about 6.9e297.
          threshold = DBL_MAX / UnitCatalogue::conversionFactor(category, i) *
                      UnitCatalogue::conversionFactor(category, j);
        }
        for (int k = 0; k < casesPerPair; ++k) {
          const double value = source.next(threshold);
          // The tag's type alone picks the arithmetic, so both runs share the same steps and
          // input.
          const auto run = [&](auto tag) {
            using X = decltype(tag);
            return outcome([&] {
              return UnitCatalogue::isLinear(category) ? linearSteps<X>(category, value, i, j)
                                                       : temperatureSteps<X>(value, i, j);
            });
          };
          const auto native = run(NativeExtended{});
          const auto soft = run(SoftExtended{});
          // Bits are compared by hand so that the trace text is built only for a mismatch, not a
          // million times; the first mismatch ends the test.
          if (native.has_value() != soft.has_value() ||
              (native && testing::bitsOf(*native) != testing::bitsOf(*soft))) {
            SCOPED_TRACE(testing::describe(value) + " category " +
                         std::to_string(static_cast<int>(category)) + " " + std::to_string(i) +
                         " -> " + std::to_string(j));
            expectSameOutcome(native, soft);
            return;
          }
          ++compared;
        }
      }
    }
  }
  // With 216 pairs the count reaches 216 * 4700 = 1,015,200. Fewer than 213 pairs would fall
  // short, so a shrunken catalogue cannot quietly weaken the test.
  EXPECT_GE(compared, 1000000);
}

TEST(ExtendedDifferential, RawOperationsAgreeOnRandomOperands) {
  DoubleSource source(42);
  std::mt19937_64 pick(7);
  for (int k = 0; k < 400000; ++k) {
    const double a = source.next(DBL_MAX);
    // Exponents run from -1000 to 999, so the bound handed to the source for b varies widely.
    const int scale = static_cast<int>(pick() % 2000) - 1000;
    const double b = source.next(std::ldexp(1.0, scale));
    const double c = source.next(DBL_MAX);
    const auto native = outcome([&] {
      const NativeExtended x = a;
      return ((x * b) / c + a - b).toDouble();
    });
    const auto soft = outcome([&] {
      const SoftExtended x = a;
      return ((x * b) / c + a - b).toDouble();
    });
    if (native.has_value() != soft.has_value() ||
        (native && testing::bitsOf(*native) != testing::bitsOf(*soft))) {
      SCOPED_TRACE(testing::describe(a) + " " + testing::describe(b) + " " + testing::describe(c));
      expectSameOutcome(native, soft);
      return;
    }
  }
}

#else

// The test names match those above, so a target without the native type reports a skip instead of
// lacking the test.
TEST(ExtendedDifferential, ConvertersAgreeOnAMillionRandomCasesOverEveryPair) {
  GTEST_SKIP() << "no native extended type on this target to compare with";
}

TEST(ExtendedDifferential, RawOperationsAgreeOnRandomOperands) {
  GTEST_SKIP() << "no native extended type on this target to compare with";
}

#endif

}  // namespace
}  // namespace velunor
