// Text that stays readable on a background of its own: a control with a fixed
// background (the result boxes' green) and a text colour that the desktop's
// scheme decides must not vanish into it when the scheme is dark or of high
// contrast.
#pragma once

#include <cstdint>

namespace velunor::form {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The contrast ratio of two colours, 1 to 21, from their relative luminance
// (sRGB), as accessibility guidelines measure it.
double contrastRatio(Rgb a, Rgb b);

// The least contrast at which text stays readable.
inline constexpr double kReadableContrast = 4.5;

// `text` where it is readable on `background`; otherwise the background's
// partner, black or white, whichever stands out more.
Rgb readableOn(Rgb background, Rgb text);

// The colour of the ring round the control with the keyboard focus
// (focus_ring.h): the scheme's highlight, moved towards its text colour
// until it stands out against the window's and the buttons' colours at 4.5:1
// (above the 3:1 asked of a focus indicator, for the shades the toolkits
// give the surfaces they draw on those colours); the text colour where no
// mix does.
Rgb focusColour(Rgb highlight, Rgb text, Rgb window, Rgb button);

}  // namespace velunor::form
