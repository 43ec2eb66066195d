#include "form/readable_colour.h"

#include <algorithm>

namespace velunor::form {
namespace {

// x to the power 2.4, for x in (0, 1]: x squared times the fifth root of x
// squared, the root by Newton's steps from 1, which fall to it from above
// and stop where they no longer fall. Not the C library's pow: its code and
// tables are some 190 KiB of pages a window's start would touch for this
// alone, and a contrast check needs no last bit.
double toThePower2point4(double x) {
  const double square = x * x;
  double root = 1.0;
  for (;;) {
    const double fourth = (root * root) * (root * root);
    const double next = (4.0 * root + square / fourth) / 5.0;
    if (next >= root) break;
    root = next;
  }
  return square * root;
}

double luminance(Rgb c) {
  // 1. Each channel from sRGB to linear light.
  const auto linear = [](std::uint8_t channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : toThePower2point4((v + 0.055) / 1.055);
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

Rgb focusColour(Rgb highlight, Rgb text, Rgb window, Rgb button) {
  constexpr double kFocusContrast = 4.5;
  const auto mixed = [&](int toPercent) {
    const auto channel = [toPercent](int a, int b) {
      return static_cast<std::uint8_t>((a * (100 - toPercent) + b * toPercent) / 100);
    };
    return Rgb{channel(highlight.red, text.red), channel(highlight.green, text.green),
               channel(highlight.blue, text.blue)};
  };
  for (int percent = 0; percent < 100; percent += 5) {
    const Rgb colour = mixed(percent);
    if (contrastRatio(colour, window) >= kFocusContrast &&
        contrastRatio(colour, button) >= kFocusContrast)
      return colour;
  }
  return text;
}

}  // namespace velunor::form
