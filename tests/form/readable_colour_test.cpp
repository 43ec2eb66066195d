// Text on a background of its own stays readable: the contrast ratio, and the
// choice between the scheme's text colour and the background's partner.
#include "form/readable_colour.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/guidelines_contrast.h"

namespace velunor::form {
namespace {

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};
constexpr Rgb kMoneyGreen{192, 220, 192};  // the result boxes' background

TEST(ContrastRatio, RunsFromOneToTwentyOne) {
  EXPECT_DOUBLE_EQ(contrastRatio(kBlack, kWhite), 21.0);           // the most there is
  EXPECT_DOUBLE_EQ(contrastRatio(kWhite, kBlack), 21.0);           // either way round
  EXPECT_DOUBLE_EQ(contrastRatio(kMoneyGreen, kMoneyGreen), 1.0);  // none
  // The guidelines' own mid grey: #767676 is the lightest grey readable on
  // white at 4.5:1, #777777 just falls short.
  EXPECT_GE(contrastRatio(Rgb{0x76, 0x76, 0x76}, kWhite), 4.5);
  EXPECT_LT(contrastRatio(Rgb{0x77, 0x77, 0x77}, kWhite), 4.5);
}

// Every level of a channel follows the sRGB curve, here taken from the C
// library's pow: the luminance against black's, green alone weighed 0.7152.
TEST(ContrastRatio, FollowsTheSrgbCurveAtEveryLevel) {
  for (int level = 0; level <= 255; ++level) {
    const double v = level / 255.0;
    const double linear = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    const double expected = (0.7152 * linear + 0.05) / 0.05;
    const Rgb green{0, static_cast<std::uint8_t>(level), 0};
    EXPECT_NEAR(contrastRatio(green, kBlack), expected, expected * 1e-14) << level;
  }
}

using testing::guidelinesContrast;
using testing::kGuidelinesTextContrast;

struct Case {
  Rgb background, text, shown;
  double ratio;  // of `text` on `background`, worked out by hand
  const char* what;
};

// By hand: the money green's channels in linear light are 0.5271, 0.7157
// and 0.5271, its luminance 0.2126 * 0.5271 + 0.7152 * 0.7157 + 0.0722 *
// 0.5271 = 0.6620; black's is 0 (14.24:1 on the green: 0.712 / 0.05) and
// white's 1 (1.475:1: 1.05 / 0.712). A grey of 0x5C is 0.1070 (4.53:1:
// 0.712 / 0.157), one of 0x5D 0.1095 (4.46:1: 0.712 / 0.1595): the one is
// readable, the other not. Navy's blue, 0.2159, weighs 0.0156 (1.31:1
// against black, 16.0:1 against white).
TEST(ReadableOn, KeepsAReadableTextColourAndOtherwiseTakesThePartner) {
  const Case cases[] = {
      {kMoneyGreen, kBlack, kBlack, 14.24, "a light scheme's black stays"},
      {kMoneyGreen, Rgb{0, 0, 160}, Rgb{0, 0, 160}, 9.44, "a readable dark blue stays"},
      {kMoneyGreen, kWhite, kBlack, 1.475, "a dark scheme's white gives way to black"},
      {kMoneyGreen, Rgb{0xEE, 0xEE, 0xEC}, kBlack, 1.27, "GNOME dark's light grey too"},
      {kMoneyGreen, Rgb{0x76, 0x9F, 0x76}, kBlack, 2.04, "a mid green, too close to the green"},
      {kMoneyGreen, Rgb{0x5C, 0x5C, 0x5C}, Rgb{0x5C, 0x5C, 0x5C}, 4.53, "a grey just readable"},
      {kMoneyGreen, Rgb{0x5D, 0x5D, 0x5D}, kBlack, 4.46, "a grey a shade lighter is not"},
      {Rgb{0, 0, 128}, kBlack, kWhite, 1.31, "on a dark background the partner is white"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The hand's figures, checked against the guidelines' formula.
    EXPECT_NEAR(guidelinesContrast(c.background, c.text), c.ratio, 0.01);
    EXPECT_EQ(readableOn(c.background, c.text), c.shown);
    EXPECT_EQ(c.ratio >= kGuidelinesTextContrast, c.shown == c.text);
    EXPECT_GE(guidelinesContrast(c.background, c.shown), kGuidelinesTextContrast);
  }
}

// The focus ring's colour: the highlight where it stands out at 4.5:1
// against the window's and the buttons' colours, else moved towards the
// text colour by a twentieth at a time, else the text colour. The light
// case worked out by hand: the highlight has a luminance of 0.183 against
// the face's 0.871 (3.95:1), a twentieth towards black 0.164 (4.31:1), a
// tenth 0.146 (4.69:1).
TEST(FocusColour, TheHighlightMovedTowardsTheTextUntilItStandsOut) {
  constexpr Rgb kHighlight{0, 120, 215}, kFace{240, 240, 240};
  struct FocusCase {
    Rgb highlight, text, window, button, ring;
    const char* what;
  };
  const FocusCase cases[] = {
      {kHighlight, kBlack, kFace, kFace, Rgb{0, 108, 193}, "light: a tenth towards black"},
      {kHighlight, kWhite, kBlack, kBlack, kHighlight, "dark: the highlight itself, 4.67:1"},
      {kHighlight, kBlack, kFace, kWhite, Rgb{0, 108, 193}, "against white buttons as well"},
  };
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Rgb ring = focusColour(c.highlight, c.text, c.window, c.button);
    EXPECT_EQ(ring, c.ring);
    EXPECT_GE(contrastRatio(ring, c.window), 4.5);
    EXPECT_GE(contrastRatio(ring, c.button), 4.5);
  }
  // Where no mix stands out (every colour the same grey): the text colour.
  constexpr Rgb kGrey{128, 128, 128};
  EXPECT_EQ(focusColour(kGrey, kGrey, kGrey, kGrey), kGrey);
}

}  // namespace
}  // namespace velunor::form
