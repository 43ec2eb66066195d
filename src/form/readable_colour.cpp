/*
 * Chooses a legible text colour: each colour is reduced to one luminance, two luminances to a
 * ratio, and the wanted colour is kept if its ratio reaches the threshold.
 */
#include "form/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace velunor::form {
namespace {

double luminance(Rgb c) {
  // 1. Each channel from sRGB to linear light.
  const auto linear = [](std::uint8_t channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // 2. Weighted as the eye weighs them.
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

}  // namespace

double contrastRatio(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb readableOn(Rgb background, Rgb text) {
  if (contrastRatio(background, text) >= kReadableContrast) return text;
  constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};
  return contrastRatio(background, kBlack) >= contrastRatio(background, kWhite) ? kBlack : kWhite;
}

}  // namespace velunor::form
