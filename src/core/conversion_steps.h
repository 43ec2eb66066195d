// The conversion formulas, written once over any extended type so that the
// native and the software arithmetic run exactly the same steps. Each runs
// inside the type's ArithmeticScope, so the caller's floating-point state
// (precision control, rounding mode, exception masks) does not change a bit
// of the result and is the same afterwards.
#pragma once

#include <cstddef>
#include <span>

#include "core/category.h"
#include "core/unit_catalogue.h"

namespace velunor {

// Through the base unit: multiply by the source factor, then divide by the
// target factor, each step rounded to a 64-bit significand. The factors are
// never first combined into one ratio: that would change the last bits.
template <class X>
double linearSteps(Category category, double value, UnitIndex from, UnitIndex to) {
  // 1. The catalogue read first: no call between the steps, so the extended
  //    value stays in the unit's register rather than going out to memory
  //    and back around each one.
  const CategoryEntry& entry = UnitCatalogue::entry(category);
  const bool fromBase = from == entry.baseUnit, toBase = to == entry.baseUnit;
  const double multiplier = entry.factors[static_cast<std::size_t>(from)];
  const double divisor = entry.factors[static_cast<std::size_t>(to)];
  // 2. The steps. A base-unit factor is exactly 1, so skipping its step
  //    changes nothing.
  [[maybe_unused]] const typename X::ArithmeticScope scope;
  X x = value;
  if (!fromBase) x = x * multiplier;
  if (!toBase) x = x / divisor;
  return x.toDouble();
}

// A value of several parts, each in its own unit of one linear category
// ("5 ft 11 in"): the parts summed in the base unit, then divided by the
// target factor, each step rounded to a 64-bit significand; one part alone
// takes linearSteps' very steps.
template <class X>
double sumSteps(Category category, std::span<const double> values, std::span<const UnitIndex> units,
                UnitIndex to) {
  const CategoryEntry& entry = UnitCatalogue::entry(category);
  [[maybe_unused]] const typename X::ArithmeticScope scope;
  X sum = 0.0;
  for (std::size_t k = 0; k < values.size(); ++k) {
    X part = values[k];
    const auto unit = static_cast<std::size_t>(units[k]);
    if (units[k] != entry.baseUnit) part = part * entry.factors[unit];
    sum = k == 0 ? part : sum + part;
  }
  if (to != entry.baseUnit) sum = sum / entry.factors[static_cast<std::size_t>(to)];
  return sum.toDouble();
}

// Temperature constants: each the double nearest the number it names, used at
// exactly that value in the extended steps.
inline constexpr double kOneNinth = 1.0 / 9.0;
inline constexpr double kFiveNinths = 5.0 / 9.0;
inline constexpr double kOneFifth = 0.2;
inline constexpr double kFahrenheitZeroInRankine = 459.67;
inline constexpr double kCelsiusZeroInKelvin = 273.15;
inline constexpr double kNineFifths = 1.8;

// Nine formulas of their own between the window's three scales, each step
// in the order its parentheses give. They are not derived from one another,
// and their last bits differ from routes through a common scale. A scale
// only the command line knows goes through kelvin, by its row's constants:
// k = (x + offset) x factor, then x = k x inverse - offset.
template <class X>
double temperatureSteps(double value, UnitIndex from, UnitIndex to) {
  enum : int { kCelsius = 0, kFahrenheit = 1, kKelvin = 2 };
  if (from > kKelvin || to > kKelvin) {
    const UnitRow& source = UnitCatalogue::row(Category::Temperature, from);
    const UnitRow& target = UnitCatalogue::row(Category::Temperature, to);
    [[maybe_unused]] const typename X::ArithmeticScope scope;
    X k = value;
    if (source.offset != 0) k = k + source.offset;
    if (source.factor != 1) k = k * source.factor;
    if (target.inverse != 1) k = k * target.inverse;
    if (target.offset != 0) k = k - target.offset;
    return k.toDouble();
  }
  [[maybe_unused]] const typename X::ArithmeticScope scope;
  const X x = value;
  X y = x;
  switch (from * 3 + to) {
    case kCelsius * 3 + kFahrenheit:
      y = ((x * 9.0) * kOneFifth) + 32.0;
      break;
    case kCelsius * 3 + kKelvin:
      y = x + kCelsiusZeroInKelvin;
      break;
    case kFahrenheit * 3 + kCelsius:
      y = ((x - 32.0) * 5.0) * kOneNinth;
      break;
    case kFahrenheit * 3 + kKelvin:
      y = (x + kFahrenheitZeroInRankine) * kFiveNinths;
      break;
    case kKelvin * 3 + kCelsius:
      y = x - kCelsiusZeroInKelvin;
      break;
    case kKelvin * 3 + kFahrenheit:
      y = ((x - kCelsiusZeroInKelvin) * kNineFifths) + 32.0;
      break;
    default:
      break;
  }
  return y.toDouble();
}

}  // namespace velunor
