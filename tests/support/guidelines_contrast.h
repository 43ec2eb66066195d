// The contrast ratio of two colours as the accessibility guidelines (WCAG 2)
// define it, written from their formula with the C library's pow: what the
// tests hold the windows' colours to, apart from the code's own
// (form/readable_colour.h), whose figures they check.
#pragma once

#include <cmath>
#include <cstdint>

#include "form/readable_colour.h"

namespace velunor::testing {

// The guidelines' least contrast for text (level AA, normal size).
inline constexpr double kGuidelinesTextContrast = 4.5;

inline double guidelinesContrast(form::Rgb a, form::Rgb b) {
  const auto linear = [](std::uint8_t channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const auto luminance = [&](form::Rgb c) {
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
  };
  const double la = luminance(a), lb = luminance(b);
  return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

}  // namespace velunor::testing
