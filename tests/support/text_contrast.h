// The contrast of a text on its background, from a picture of it (pixels as
// 0xRRGGBB): the background is the colour most pixels have, the text the
// pixel that stands out from it most, by the guidelines' formula.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "form/readable_colour.h"
#include "support/guidelines_contrast.h"

namespace velunor::testing {

inline double textContrast(const std::vector<std::uint32_t>& pixels) {
  if (pixels.empty()) return 1.0;
  std::map<std::uint32_t, int> counts;
  for (const std::uint32_t pixel : pixels) ++counts[pixel & 0xFFFFFF];
  const std::uint32_t background =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  const auto rgb = [](std::uint32_t p) {
    return form::Rgb{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                     static_cast<std::uint8_t>(p)};
  };
  double best = 1.0;
  for (const auto& [colour, count] : counts)
    best = std::max(best, guidelinesContrast(rgb(background), rgb(colour)));
  return best;
}

}  // namespace velunor::testing
