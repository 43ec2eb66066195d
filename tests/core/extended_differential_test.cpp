// The software extended arithmetic against the x87 unit, bit for bit, on
// every ordered pair of every category and on the raw operations.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "core/conversion_steps.h"
#include "core/exceptions.h"
#include "core/native_extended.h"
#include "core/soft_extended.h"
#include "support/bits.h"

#ifdef VELUNOR_HAS_NATIVE_EXTENDED

namespace velunor {
namespace {

// A result or the fact that narrowing overflowed.
template <class F>
std::optional<double> outcome(F&& f) {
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

// Random doubles from every part of the range: uniform bit patterns give every
// exponent the same weight; the rest aim at the edges.
class DoubleSource {
 public:
  explicit DoubleSource(std::uint64_t seed) : engine_(seed) {}

  double next(double overflowThreshold) {
    const double sign = (engine_() & 1) != 0 ? -1.0 : 1.0;
    switch (engine_() % 8) {
      case 0:  // subnormal
        return sign * testing::fromBits(engine_() % (std::uint64_t{1} << 52));
      case 1: {  // close to where the conversion's result overflows
        const double scale = 1.0 + (static_cast<double>(engine_() % 2001) - 1000.0) * 1e-15;
        return sign * std::min(DBL_MAX, overflowThreshold * scale);
      }
      case 2:  // the largest double and its neighbours
        return sign * std::nextafter(DBL_MAX, static_cast<double>(engine_() % 3) - 1.0);
      case 3:  // ordinary magnitudes, where the display shows the last bits
        return sign *
               std::ldexp(static_cast<double>(engine_() >> 11), -static_cast<int>(engine_() % 80));
      default: {  // any finite bit pattern
        double value;
        do {
          value = testing::fromBits(engine_());
        } while (!std::isfinite(value));
        return value;
      }
    }
  }

 private:
  std::mt19937_64 engine_;
};

TEST(ExtendedDifferential, ConvertersAgreeOnAMillionRandomCasesOverEveryPair) {
  DoubleSource source(20261215);
  const int casesPerPair = 4700;  // 216 ordered pairs of different units: over a million cases
  long compared = 0;
  for (Category category : UnitCatalogue::categories) {
    const int n = UnitCatalogue::unitCount(category);
    for (UnitIndex i = 0; i < n; ++i) {
      for (UnitIndex j = 0; j < n; ++j) {
        if (i == j) continue;  // no arithmetic on the diagonal
        double threshold = DBL_MAX / 1.8;
        if (UnitCatalogue::isLinear(category)) {
          threshold = DBL_MAX / UnitCatalogue::conversionFactor(category, i) *
                      UnitCatalogue::conversionFactor(category, j);
        }
        for (int k = 0; k < casesPerPair; ++k) {
          const double value = source.next(threshold);
          const auto run = [&](auto tag) {
            using X = decltype(tag);
            return outcome([&] {
              return UnitCatalogue::isLinear(category) ? linearSteps<X>(category, value, i, j)
                                                       : temperatureSteps<X>(value, i, j);
            });
          };
          const auto native = run(NativeExtended{});
          const auto soft = run(SoftExtended{});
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
  EXPECT_GE(compared, 1000000);
}

TEST(ExtendedDifferential, RawOperationsAgreeOnRandomOperands) {
  DoubleSource source(42);
  std::mt19937_64 pick(7);
  for (int k = 0; k < 400000; ++k) {
    const double a = source.next(DBL_MAX);
    const double b = source.next(std::ldexp(1.0, static_cast<int>(pick() % 2000) - 1000));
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

}  // namespace
}  // namespace velunor

#endif
