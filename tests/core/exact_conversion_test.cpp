// The correctly rounded conversion against a reference of its own: exact
// rationals in decimal digit strings, written here from scratch and sharing
// nothing with the converter. The reference does not round; it checks a
// result: the double lies within half a gap of the exact value (a tie on the
// even side), and the 15 digits within half a unit of the 15th digit (a tie
// away from zero).
#include "core/exact_conversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/double_word.h"
#include "core/power_of_ten_words.h"
#include "core/unit_catalogue.h"
#include "support/exact_decimal.h"
#include "support/unit_references.h"

namespace velunor {
namespace {

using testing::stripped;
using testing::times;

// ---- The reference: +-digits x 10^-scale, digits a decimal string. ----
struct Exact {
  bool negative = false;
  std::string digits = "0";
  int scale = 0;
};


int compareMagnitudes(const std::string& a, const std::string& b) {
  const std::string x = stripped(a), y = stripped(b);
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return x < y ? -1 : (x > y ? 1 : 0);
}

std::string plus(const std::string& a, const std::string& b) {
  std::string sum;
  int carry = 0;
  for (std::size_t k = 0; k < std::max(a.size(), b.size()) || carry; ++k) {
    const int d = carry + (k < a.size() ? a[a.size() - 1 - k] - '0' : 0) +
                  (k < b.size() ? b[b.size() - 1 - k] - '0' : 0);
    sum.insert(sum.begin(), static_cast<char>('0' + d % 10));
    carry = d / 10;
  }
  return stripped(sum);
}


Exact rescaled(const Exact& a, int scale) {
  return {a.negative, a.digits + std::string(static_cast<std::size_t>(scale - a.scale), '0'), scale};
}

Exact add(const Exact& a, const Exact& b) {
  const int scale = std::max(a.scale, b.scale);
  const Exact x = rescaled(a, scale), y = rescaled(b, scale);
  if (x.negative == y.negative) return {x.negative, plus(x.digits, y.digits), scale};
  if (compareMagnitudes(x.digits, y.digits) >= 0) {
    return {x.negative, testing::minus(stripped(x.digits), stripped(y.digits)), scale};
  }
  return {y.negative, testing::minus(stripped(y.digits), stripped(x.digits)), scale};
}

Exact multiply(const Exact& a, const Exact& b) {
  return {a.negative != b.negative, times(a.digits, b.digits), a.scale + b.scale};
}

int compare(const Exact& a, const Exact& b) {
  const Exact d = add(a, {!b.negative, b.digits, b.scale});
  if (stripped(d.digits) == "0") return 0;
  return d.negative ? -1 : 1;
}

// A decimal text "-12.5e-3" (no separator but "."), exactly.
Exact parse(const std::string& text) {
  Exact x;
  std::size_t k = 0;
  if (text[k] == '-' || text[k] == '+') x.negative = text[k++] == '-';
  std::string digits;
  int scale = 0;
  bool fraction = false;
  for (; k < text.size() && text[k] != 'e' && text[k] != 'E'; ++k) {
    if (text[k] == '.') {
      fraction = true;
    } else {
      digits.push_back(text[k]);
      if (fraction) ++scale;
    }
  }
  if (k < text.size()) scale -= std::stoi(text.substr(k + 1));
  if (scale < 0) {
    digits.append(static_cast<std::size_t>(-scale), '0');
    scale = 0;
  }
  return {x.negative, stripped(digits.empty() ? "0" : digits), scale};
}

// A finite double exactly.
Exact exactOf(double d) {
  if (d == 0) return {std::signbit(d), "0", 0};
  int e = 0;
  const double f = std::frexp(std::fabs(d), &e);
  const auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
  const testing::ExactDecimal x = testing::exactDecimal(m, e - 53);
  return {d < 0, x.digits, x.fractionDigits};
}

// The units' defining values, written out here once more: a fraction
// numerator / denominator of decimals.
struct Size {
  const char* numerator;
  const char* denominator;
};
const std::vector<std::vector<Size>> kSizes{
    {{"10000", "1"}, {"0.0001", "1"}, {"0.09290304", "1"}, {"1440000", "15499969"},
     {"0.00064516", "1"}, {"1000000", "1"}, {"1", "1"}, {"2589988.110336", "1"}},
    {{"0.01", "1"}, {"0.3048", "1"}, {"1200", "3937"}, {"0.0254", "1"}, {"1", "1"},
     {"1609.344", "1"}, {"1852", "1"}, {"0.9144", "1"}},
    {{"0.0002", "1"}, {"0.001", "1"}, {"1", "1"}, {"0.028349523125", "1"},
     {"0.0311034768", "1"}, {"0.45359237", "1"}, {"1016.0469088", "1"}, {"907.18474", "1"}},
    {},
    {{"0.001", "1"}, {"28.316846592", "1"}, {"0.0284130625", "1"}, {"0.0295735295625", "1"},
     {"4.54609", "1"}, {"3.785411784", "1"}, {"1", "1"}},
};

// The exact result as a fraction: numerator / denominator.
struct Fraction {
  Exact numerator, denominator;
};

Fraction exactResult(Category category, int from, int to, const std::string& text) {
  const Exact x = parse(text);
  if (category == Category::Temperature) {
    // Through Celsius: C = (F - 32) 5/9, C = K - 273.15; F = C 9/5 + 32, K = C + 273.15.
    Fraction c{x, parse("1")};
    if (from == 1) c = {multiply(add(x, parse("-32")), parse("5")), parse("9")};
    if (from == 2) c = {add(x, parse("-273.15")), parse("1")};
    if (to == 1) return {add(multiply(c.numerator, parse("9")), multiply(c.denominator, parse("160"))),
                         multiply(c.denominator, parse("5"))};
    if (to == 2) return {add(c.numerator, multiply(c.denominator, parse("273.15"))), c.denominator};
    return c;
  }
  const auto& sizes = kSizes[static_cast<std::size_t>(category)];
  const Size f = sizes[static_cast<std::size_t>(from)], t = sizes[static_cast<std::size_t>(to)];
  return {multiply(multiply(x, parse(f.numerator)), parse(t.denominator)),
          multiply(parse(f.denominator), parse(t.numerator))};
}

// Compares numerator / denominator (denominator > 0) with `value`.
int compare(const Fraction& r, const Exact& value) {
  return compare(r.numerator, multiply(value, r.denominator));
}

// Whether `result` is the correctly rounded answer for r; the reason if not.
std::string check(const Fraction& r, const ExactResult& result) {
  const Exact largest = add(exactOf(DBL_MAX), exactOf(std::ldexp(1.0, 970)));  // 2^1024 - 2^970
  const bool overflows =
      compare(r, largest) >= 0 || compare(r, {true, largest.digits, largest.scale}) <= 0;
  if (overflows != (result.kind == ExactResult::Kind::Overflow)) {
    return overflows ? "should overflow" : "should not overflow";
  }
  if (overflows) return "";
  // 1. The double: the midpoints to both neighbours bound the exact value;
  //    on a midpoint, the even one.
  const double d = result.value;
  const double up = std::nextafter(d, INFINITY), down = std::nextafter(d, -INFINITY);
  const Exact half{false, "5", 1};
  const Exact above = multiply(add(exactOf(d), exactOf(up)), half);
  const Exact below = multiply(add(exactOf(d), exactOf(down)), half);
  const bool even = (std::bit_cast<std::uint64_t>(d) & 1) == 0;
  const int a = std::isinf(up) ? -1 : compare(r, above), b = compare(r, below);
  if (a > 0 || (a == 0 && !even)) return "the double is too small";
  if (b < 0 || (b == 0 && !even)) return "the double is too large";
  // 2. The 15 digits, for every double but zero (a subnormal's too, rounded
  //    from the exact value): q - 1/2 <= |r| / 10^(e-14) < q + 1/2.
  if (d == 0) return result.hasDigits ? "digits for a zero" : "";
  if (!result.hasDigits) return "no digits";
  if (result.digits < 100000000000000u || result.digits >= 1000000000000000u) return "not 15 digits";
  const int unit = result.exponent - 14;
  const auto at = [&](std::uint64_t twice) {
    Exact v{d < 0, std::to_string(twice), 1};  // twice/2 as a decimal, then x 10^unit
    v = multiply(v, half);
    v.scale -= 1;
    if (unit >= 0) {
      v.digits += std::string(static_cast<std::size_t>(unit), '0');
    } else {
      v.scale += -unit;
    }
    return v;
  };
  const Exact low = at(2 * result.digits - 1), high = at(2 * result.digits + 1);
  const int l = compare(r, low), h = compare(r, high);
  if (d > 0 && (l < 0 || h >= 0)) return "the 15 digits are not the exact value's";
  if (d < 0 && (l > 0 || h <= 0)) return "the 15 digits are not the exact value's";
  return "";
}

// The text as the converter takes it, "." the separator.
DecimalNumber decimal(const std::string& text) {
  DecimalNumber n;
  std::size_t k = 0;
  if (text[k] == '-' || text[k] == '+') n.negative = text[k++] == '-';
  const std::size_t point = text.find('.', k), e = text.find_first_of("eE", k);
  const std::size_t mantissaEnd = e == std::string::npos ? text.size() : e;
  const std::string_view all(text);
  if (point == std::string::npos || point > mantissaEnd) {
    n.integerDigits = all.substr(k, mantissaEnd - k);
  } else {
    n.integerDigits = all.substr(k, point - k);
    n.fractionDigits = all.substr(point + 1, mantissaEnd - point - 1);
  }
  if (e != std::string::npos) n.exponent = std::stol(text.substr(e + 1));
  const std::size_t count = n.integerDigits.size() + n.fractionDigits.size();
  n.hasInteger = count <= 19;
  if (n.hasInteger) {
    for (const std::string_view part : {n.integerDigits, n.fractionDigits})
      for (const char c : part) n.integer = n.integer * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return n;
}

struct Case {
  Category category;
  int from, to;
  std::string text;
};

// Checks one case: the result against the reference, and the two paths
// against each other where the fast one decides.
void expectCorrect(const Case& c) {
  const ExactConverter converter(c.category, c.from, c.to);
  const DecimalNumber number = decimal(c.text);
  const ExactResult result = converter.convert(number);
  const std::string why = check(exactResult(c.category, c.from, c.to, c.text), result);
  EXPECT_EQ(why, "") << UnitCatalogue::unitName(c.category, c.from) << " to "
                     << UnitCatalogue::unitName(c.category, c.to) << ": " << c.text;
  const ExactResult slow = converter.convertExactly(number);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(slow.value), std::bit_cast<std::uint64_t>(result.value))
      << c.text;
  EXPECT_EQ(slow.digits, result.digits) << c.text;
  EXPECT_EQ(slow.exponent, result.exponent) << c.text;
}

constexpr Category kArea = Category::Area, kLength = Category::Length,
                   kTemperature = Category::Temperature, kVolume = Category::Volume,
                   kMass = Category::Mass;

TEST(ExactConversion, HardCases) {
  const Case cases[] = {
      {kLength, 4, 0, "1.000000000000005"},       // 100.0000000000005: a tie of the 15th digit, away
      {kLength, 4, 0, "-1.000000000000005"},      // the same tie below zero
      {kLength, 4, 0, "1.0000000000000049999"},   // just below that tie: down
      {kLength, 0, 4, "9007199254740993"},        // 2^53 + 1 cm in m: exact decimal, not a tie
      {kLength, 4, 0, "0.09007199254740993"},     // 2^53 + 1 in cm: a tie of doubles, to even
      {kLength, 4, 0, "0.09007199254740995"},     // 2^53 + 3: a tie, to even (up)
      {kLength, 4, 0, "0.0900719925474099300000000000000000000001"},  // just above a tie (10^-40)
      {kLength, 4, 0, "0.0900719925474099299999999999999999999999"},  // just below it
      {kArea, 6, 4, "2.962"},                     // 4591.109182218364...: the 15 digits the default gets wrong
      {kTemperature, 2, 1, "290.3"},              // 62.87 exactly; the default is 9 units off
      {kTemperature, 2, 0, "0"},                  // absolute zero: -273.15
      {kTemperature, 2, 0, "273.15"},             // exactly 0
      {kTemperature, 2, 1, "0.0000000000000000000001"},  // just above absolute zero in Fahrenheit
      {kTemperature, 1, 2, "-459.67"},            // absolute zero in Fahrenheit: exactly 0 K
      {kTemperature, 1, 2, "-459.66999999999999999999"},  // a hair above it: tiny, cancelled
      {kTemperature, 0, 2, "-273.149999999999999999999999"},  // 10^-24 K
      {kTemperature, 0, 1, "-40"},                // -40 exactly
      {kTemperature, 1, 0, "1e-300"},             // an offset beside a tiny value
      {kTemperature, 1, 0, "1e308"},              // large, no overflow
      {kTemperature, 0, 1, "1e308"},              // 1.8e308: beyond the largest double
      {kTemperature, 2, 1, "9.98e307"},           // just below the overflow
      {kLength, 2, 4, "1"},                       // survey foot: 0.3048006096012192...
      {kLength, 4, 2, "1"},                       // 3.280833333333333...
      {kLength, 2, 1, "1"},                       // survey foot in feet: 1.000002000004...
      {kLength, 1, 2, "3937"},                    // 3937 ft = 3936.9921259842... survey
      {kLength, 2, 5, "5280"},                    // a survey mile in miles
      {kArea, 3, 6, "1"},                         // square survey foot: 0.09290341161327487...
      {kArea, 6, 3, "15499969"},                  // 15499969 m^2 = 1.6683309... x 10^8 sq survey ft
      {kArea, 3, 2, "1"},                         // square survey foot in square feet
      {kArea, 7, 3, "1"},                         // a square mile in square survey feet
      {kArea, 3, 7, "27878400"},                  // 27878400 square survey feet in square miles
      {kLength, 4, 0, "1e-322"},                  // 1e-320: a subnormal
      {kLength, 0, 4, "4.9406564584124654e-322"}, // 2^-1074 / ... half the smallest subnormal? near it
      {kLength, 0, 4, "2.4703282292062328e-322"}, // just above half of 2^-1074 in m: rounds up
      {kLength, 0, 4, "2.4703282292062327e-322"}, // just below that half: zero
      {kLength, 0, 4, "1e-500"},                  // far below: zero
      {kLength, 0, 4, "-1e-500"},                 // far below: zero, negative
      {kLength, 4, 0, "1.797693134862315e306"},   // 1.797693134862315e308: rounds to the largest double
      {kLength, 4, 0, "1.797693134862316e306"},   // beyond: overflow
      {kLength, 0, 4, "1e309"},                   // beyond the double range typed, within it converted
      {kMass, 5, 3, "1"},                         // 16 ounces exactly
      {kMass, 3, 5, "16"},                        // 1 pound exactly
      {kVolume, 5, 3, "1"},                       // 128 US fluid ounces exactly
  };
  for (const Case& c : cases) expectCorrect(c);
}

TEST(ExactConversion, KnownTexts) {
  // A few results whose digits are known by hand, to catch a reference and a
  // converter that agree in their error.
  const ExactConverter metersToCentimeters(kLength, 4, 0);
  const ExactResult tie = metersToCentimeters.convert(decimal("1.000000000000005"));
  EXPECT_EQ(tie.digits, 100000000000001u);  // 100.000000000001, half away from zero
  EXPECT_EQ(tie.exponent, 2);
  const ExactConverter kelvinToFahrenheit(kTemperature, 2, 1);
  EXPECT_EQ(kelvinToFahrenheit.convert(decimal("290.3")).value, 62.87);
  const ExactConverter metersToSquareInches(kArea, 6, 4);
  EXPECT_EQ(metersToSquareInches.convert(decimal("2.962")).digits, 459110918221836u);
  const ExactConverter surveyToMeters(kLength, 2, 4);
  EXPECT_EQ(surveyToMeters.convert(decimal("3937")).value, 1200.0);
  // A million digits: a third of a cubic foot, less 2/3 x 10^-1000000, is
  // just below 9.438948864 liters, far from any boundary.
  const std::string million = "0." + std::string(999999, '3') + "1";
  const ExactResult third = ExactConverter(kVolume, 1, 6).convert(decimal(million));
  EXPECT_EQ(third.value, 9.438948864);
  EXPECT_EQ(third.digits, 943894886400000u);
  EXPECT_EQ(third.exponent, 0);
}

// Values of thousands of digits that agree with a rounding boundary's
// preimage far beyond the first digits: decided at the boundary, in time
// linear in the digits, and right on either side of it and on it.
TEST(ExactConversion, LongValuesBesideABoundary) {
  const std::string zeros(5000, '0'), nines(5000, '9');
  // 2^53 + 1 cm as meters: a tie of two doubles.
  const std::string tie = "0.09007199254740993";
  // 1 + 2^-53 K as Celsius: a tie of two doubles, reached through an offset.
  const std::string kelvinTie = "-272.14999999999999988897769753748434595763683319091796875";
  // The overflow threshold 2^1024 - 2^970, in hundredths.
  const std::string threshold =
      "1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490"
      "1797758720709633028641669288791094655554785194040263065748867150582068190890200070838367"
      "6273854845817711531764475730270069855571366959622842914819860834936475292719074168444365"
      "5107043427115596995080930428801779041744977.92";
  const Case cases[] = {
      {kLength, 4, 0, tie + zeros + "1"},           // just above the tie: up
      {kLength, 4, 0, "0.09007199254740992" + nines},  // just below it: down
      {kLength, 4, 0, tie + zeros},                 // on it, zeros after: to even
      {kLength, 4, 0, "-" + tie + zeros + "1"},     // below zero, just beyond the tie
      {kLength, 4, 0, "-0.09007199254740992" + nines},
      {kLength, 4, 0, "1.000000000000005" + zeros + "1"},  // beside a tie of the 15th digit: away
      {kLength, 4, 0, "1.000000000000004" + nines},        // just below it: down
      {kTemperature, 0, 2, kelvinTie + zeros + "1"},       // above the tie, after the offset
      {kTemperature, 0, 2, kelvinTie.substr(0, kelvinTie.size() - 1) + "4" + nines},  // below
      {kLength, 4, 0, threshold + zeros + "1"},     // just past the threshold: overflow
      {kLength, 4, 0, threshold.substr(0, threshold.size() - 1) + "1" + nines},  // the largest double
      {kLength, 4, 0, "1." + zeros + zeros + zeros + "5"},  // a long run of zeros, far from any boundary
  };
  for (const Case& c : cases) expectCorrect(c);
}

// The fast path's proof, checked: values of at most 19 significant digits
// (the fast path's own) whose exact result lies on a rounding boundary or
// within 2^-104 of one, relative, in pairs of units whose ratio is neither
// dyadic nor decimal. Its bound must refuse each (a result within its error
// of a boundary is undecided), and the exact path must decide each right.
// The values are found by number theory, not by search over values: with
// x = N 10^-k, the result in units of the last place is (A N + B) / Q, and
// the boundary is where A N + B is Q / 2 or (Q +- 1) / 2 modulo Q, one
// modular inverse away (tests/core/boundary_corpus.py writes this table).
// Both bounds are needed: the ties of 15 digits beside a scale's zero, where
// the offset and the scaled value cancel and the offset's own rounding is
// largest against the result, fall to a step 3 of the rounding
// (core/double_word_rounding.h) with no bound; the values within 2^-113 to
// 2^-122 of a midpoint fall to a step 4 of convertFast with none.
TEST(ExactConversion, ValuesBesideABoundaryAreLeftToTheExactPath) {
  const Case cases[] = {
      {kLength, 2, 4, "27559e19"},  // 84e21 exactly m: on a midpoint of doubles
      {kLength, 2, 4, "19831429691392e11"},  // 60446318592e13 exactly m: on a midpoint of doubles
      {kLength, 2, 4, "123946378969108480e6"},  // 37778931867648e9 exactly m: on a midpoint of doubles
      {kLength, 2, 4, "9594686212061106611e-26"},  // 0.00000002924466206368... m: 2^-122 above a midpoint of doubles
      {kLength, 2, 4, "6056191413907059849e-24"},  // 0.00000184593083482054... m: 2^-117 below a midpoint of doubles
      {kLength, 2, 4, "104073376416295493e-24"},  // 0.00000003172162857494... m: 2^-116 above a midpoint of doubles
      {kLength, 2, 4, "208146752832590986e-24"},  // 0.00000006344325714988... m: 2^-116 above a midpoint of doubles
      {kLength, 4, 2, "3e20"},  // 98425e16 exactly survey ft: on a midpoint of doubles
      {kLength, 4, 2, "115150454784e11"},  // 37778945040384e9 exactly survey ft: on a midpoint of doubles
      {kLength, 4, 2, "4392639717840e4"},  // 144115188076134e3 exactly survey ft: on a midpoint of doubles
      {kLength, 4, 2, "5762651912662213997e-25"},  // 0.00000189063004834592... survey ft: 2^-118 below a midpoint of doubles
      {kLength, 4, 2, "1885741249138462631e-24"},  // 0.00000618680274821510... survey ft: 2^-116 above a midpoint of doubles
      {kLength, 4, 2, "3771482498276925262e-24"},  // 0.00001237360549643021... survey ft: 2^-116 above a midpoint of doubles
      {kLength, 4, 2, "7542964996553850524e-24"},  // 0.00002474721099286042... survey ft: 2^-116 above a midpoint of doubles
      {kLength, 4, 2, "30480060963e13"},  // 1000000000094425e9 exactly survey ft: on a 15-digit half-way point
      {kLength, 4, 2, "30480060963e-6"},  // 100000.0000094425 exactly survey ft: on a 15-digit half-way point
      {kLength, 4, 2, "30480060963e-21"},  // 0.0000000001000000000094425 exactly survey ft: on a 15-digit half-way point
      {kArea, 3, 6, "46499907e17"},  // 432e21 exactly m^2: on a midpoint of doubles
      {kArea, 3, 6, "81330445338784e10"},  // 755587584e14 exactly m^2: on a midpoint of doubles
      {kArea, 3, 6, "12707731796485576e6"},  // 118059163776e10 exactly m^2: on a midpoint of doubles
      {kArea, 3, 6, "8430369099898008743e-21"},  // 0.00078321005053965802... m^2: 2^-117 above a midpoint of doubles
      {kArea, 3, 6, "6485352366277105653e-20"},  // 0.00602511360341367917... m^2: 2^-115 below a midpoint of doubles
      {kArea, 3, 6, "333761594127334217e-20"},  // 0.00031007590759914505... m^2: 2^-114 above a midpoint of doubles
      {kArea, 3, 6, "667523188254668434e-20"},  // 0.00062015181519829010... m^2: 2^-114 above a midpoint of doubles
      {kTemperature, 1, 0, "59e16"},  // 32777777777777776e1 exactly C: on a midpoint of doubles
      {kTemperature, 1, 0, "3320413933268642e4"},  // 1844674407371467776e1 exactly C: on a midpoint of doubles
      {kTemperature, 1, 0, "664082786653558088e2"},  // 3689348814741989376e1 exactly C: on a midpoint of doubles
      {kTemperature, 1, 0, "1800000000000041e0"},  // 1000000000000005 exactly C: on a 15-digit half-way point
      {kTemperature, 1, 0, "1800000032000009e-6"},  // 1000000000.000005 exactly C: on a 15-digit half-way point
      {kTemperature, 1, 0, "1832000000000009e-12"},  // 1000.000000000005 exactly C: on a 15-digit half-way point
      {kTemperature, 1, 0, "3201800000000000009e-17"},  // 0.01000000000000005 exactly C: on a 15-digit half-way point
      {kTemperature, 1, 0, "321800000000000009e-16"},  // 0.1000000000000005 exactly C: on a 15-digit half-way point
      {kTemperature, 1, 2, "405323966463298718e-2"},  // 2251799813685248.25 exactly K: on a midpoint of doubles
      {kTemperature, 1, 2, "1621295865853332773e-2"},  // 9007199254740993 exactly K: on a midpoint of doubles
      {kTemperature, 1, 2, "6485183463413468993e-2"},  // 36028797018963972 exactly K: on a midpoint of doubles
      {kTemperature, 1, 2, "2639088165778957773e-27"},  // 255.37222222368838231... K: 2^-118 below a midpoint of doubles
      {kTemperature, 1, 2, "2541439300784986699e-26"},  // 255.37222223634132944... K: 2^-115 below a midpoint of doubles
      {kTemperature, 1, 2, "200374358882982051e-26"},  // 255.37222222333541310... K: 2^-115 above a midpoint of doubles
      {kTemperature, 1, 2, "454136016969641787e-25"},  // 255.37222224745200094... K: 2^-113 below a midpoint of doubles
      {kTemperature, 1, 2, "5e13"},  // 27777777778033.15 exactly K: on a 15-digit half-way point
      {kTemperature, 1, 2, "17999999954033090e-5"},  // 100000000000.0005 exactly K: on a 15-digit half-way point
      {kTemperature, 1, 2, "17540330000000090e-12"},  // 10000.00000000005 exactly K: on a 15-digit half-way point
      {kTemperature, 1, 2, "5e-13"},  // 255.3722222222225 exactly K: on a 15-digit half-way point
      {kTemperature, 2, 1, "12509998964920619e-1"},  // 2251799813685251.75 exactly F: on a midpoint of doubles
      {kTemperature, 2, 1, "1000799917193470315e-2"},  // 18014398509482006 exactly F: on a midpoint of doubles
      {kTemperature, 2, 1, "625499948246158775e-3"},  // 1125899906842626.125 exactly F: on a midpoint of doubles
      {kTemperature, 2, 1, "55555555558114e-1"},  // 10000000000000.85 exactly F: on a 15-digit half-way point
      {kTemperature, 2, 1, "5555581092778250000e-11"},  // 100000000.0000085 exactly F: on a 15-digit half-way point
      {kTemperature, 2, 1, "2554277777777777825e-16"},  // 0.1000000000000085 exactly F: on a 15-digit half-way point
      {kTemperature, 2, 1, "255927777777777825e-15"},  // 1.000000000000085 exactly F: on a 15-digit half-way point
      {kTemperature, 1, 2, "-2043041718025051523e-27"},  // 255.37222222108719904... K: 2^-118 above a midpoint of doubles
      {kTemperature, 1, 2, "-140769714107591426e-26"},  // 255.37222222144016825... K: 2^-115 below a midpoint of doubles
      {kTemperature, 1, 2, "-2481834656009596074e-26"},  // 255.37222220843425191... K: 2^-115 above a midpoint of doubles
      {kTemperature, 1, 2, "-82305786008873838e-25"},  // 255.37222221764967855... K: 2^-113 below a midpoint of doubles
      {kTemperature, 1, 2, "-13e-13"},  // 255.3722222222215 exactly K: on a 15-digit half-way point
      {kTemperature, 1, 2, "-2796700000000000900e-16"},  // 99.99999999999995 exactly K: on a 15-digit half-way point
      {kTemperature, 1, 2, "-4578700000000000009e-16"},  // 0.9999999999999995 exactly K: on a 15-digit half-way point
      {kTemperature, 1, 2, "-441670000000000009e-15"},  // 9.999999999999995 exactly K: on a 15-digit half-way point
      {kTemperature, 0, 1, "-5661842352979975759e-27"},  // 31.999999989808683764... F: 2^-119 above a midpoint of doubles
      {kTemperature, 0, 1, "-894369121971926183e-26"},  // 31.999999983901355804... F: 2^-117 below a midpoint of doubles
      {kTemperature, 0, 1, "-6556211474951901942e-26"},  // 31.999999881988193450... F: 2^-117 above a midpoint of doubles
      {kTemperature, 0, 1, "-297873498706419721e-25"},  // 31.999999946382770232... F: 2^-114 above a midpoint of doubles
      {kTemperature, 0, 1, "-25e-14"},  // 31.99999999999955 exactly F: on a 15-digit half-way point
      {kTemperature, 0, 1, "-1222222222222222500e-17"},  // 9.999999999999995 exactly F: on a 15-digit half-way point
      {kTemperature, 0, 1, "-1772222222222222225e-17"},  // 0.09999999999999995 exactly F: on a 15-digit half-way point
      {kTemperature, 0, 1, "-172222222222222225e-16"},  // 0.9999999999999995 exactly F: on a 15-digit half-way point
  };
  for (const Case& c : cases) {
    const ExactConverter converter(c.category, c.from, c.to);
    // The same value below zero, in a pair without an offset: the same
    // boundary, mirrored.
    std::vector<std::string> texts{c.text};
    if (c.category != kTemperature) texts.push_back("-" + c.text);
    for (const std::string& text : texts) {
      const DecimalNumber number = decimal(text);
      // Both ways of making the products, where the processor has both.
      for (const auto products :
           {ExactConverter::FastProducts::Plain, ExactConverter::FastProducts::Fused}) {
        EXPECT_FALSE(converter.convertFast(number, products).has_value())
            << UnitCatalogue::unitName(c.category, c.from) << " to "
            << UnitCatalogue::unitName(c.category, c.to) << ": " << text
            << " decided by the fast path beside a boundary"
            << (products == ExactConverter::FastProducts::Fused ? " (fused products)" : "");
      }
      const Fraction exact = exactResult(c.category, c.from, c.to, text);
      EXPECT_EQ(check(exact, converter.convertExactly(number)), "")
          << UnitCatalogue::unitName(c.category, c.from) << " to "
          << UnitCatalogue::unitName(c.category, c.to) << ": " << text;
      // And the whole converter, whose exact test of a 15-digit half takes
      // the ties the fast path leaves.
      EXPECT_EQ(check(exact, converter.convert(number)), "")
          << UnitCatalogue::unitName(c.category, c.from) << " to "
          << UnitCatalogue::unitName(c.category, c.to) << ": " << text << " (convert)";
    }
  }
}

// The fast path built for a processor with a fused multiply-add gives the
// plain one's answer, bit for bit, or nothing where it gives nothing: on
// every pair of every category, for values of 1 to 19 digits at every
// power of ten the fast path takes, near its ends included, and on the
// values that lie on a boundary.
TEST(ExactConversion, FusedProductsGiveThePlainFastPathsBits) {
  if (!ExactConverter::fusedProductsAvailable()) {
    GTEST_SKIP() << "no fast path with fused products in this build or on this processor";
  }
  using Products = ExactConverter::FastProducts;
  std::mt19937_64 random(20270105);
  std::uniform_int_distribution<int> length(1, 19);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> power(-250, 260);  // the fast path's powers
  const auto same = [](const std::optional<ExactResult>& a, const std::optional<ExactResult>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (std::bit_cast<std::uint64_t>(a->value) == std::bit_cast<std::uint64_t>(b->value) &&
                  a->hasDigits == b->hasDigits && a->digits == b->digits &&
                  a->exponent == b->exponent && a->kind == b->kind);
  };
  int decided = 0, tried = 0;
  for (const Category category : UnitCatalogue::allCategories) {
    const int count = UnitCatalogue::allUnitCount(category);
    for (int from = 0; from < count; ++from) {
      for (int to = 0; to < count; ++to) {
        const ExactConverter converter(category, from, to);
        for (int k = 0; k < 40; ++k) {
          std::string text(static_cast<std::size_t>(length(random)), '0');
          for (char& c : text) c = static_cast<char>('1' + digit(random) % 9);
          // The ends of the powers taken, then any power.
          const int p = k == 0 ? -250 : k == 1 ? 260 : k < 20 ? power(random) % 20 : power(random);
          text += "e" + std::to_string(p + static_cast<int>(text.size()) - 1);
          const DecimalNumber number = decimal(k % 2 ? "-" + text : text);
          const std::optional<ExactResult> plain = converter.convertFast(number, Products::Plain);
          decided += plain.has_value();
          ++tried;
          EXPECT_TRUE(same(plain, converter.convertFast(number, Products::Fused)))
              << UnitCatalogue::unitName(category, from) << " to "
              << UnitCatalogue::unitName(category, to) << ": " << text;
        }
      }
    }
  }
  // Most values are decided, so what is compared is mostly answers.
  EXPECT_GT(decided, tried / 2);
}

// (Where there is a fast path: without one, a converter keeps no table.)
#if !defined(_WIN32) && defined(VELUNOR_EXACT_FAST_PATH)
// Two threads convert at once, each with its own converters, and each gets
// what the exact path alone gives, which keeps no table: a converter's only
// changing table is its own, and the tables all share are constants (run
// under a thread sanitizer, this test also shows that nothing else is
// shared).
TEST(ExactConversion, TwoThreadsConvertAtOnceAsTheExactPathDoes) {
  std::vector<std::string> texts = {"1", "0.1", "3e-310", "1e300", "27559e19", "5e-13"};
  std::mt19937_64 random(20270106);
  std::uniform_int_distribution<std::uint64_t> digits(1, 9999999999999999999u);
  std::uniform_int_distribution<int> exponent(-40, 40);
  for (int k = 0; k < 40; ++k) {
    texts.push_back(std::to_string(digits(random)) + "e" + std::to_string(exponent(random)));
  }
  // Every value in every seventh pair of each category, as bits and
  // digits, by `convert` or by the exact path alone.
  const auto convertAll = [&texts](bool exactPathAlone) {
    std::vector<std::uint64_t> out;
    for (const Category category : UnitCatalogue::allCategories) {
      const int count = UnitCatalogue::allUnitCount(category);
      for (int from = 0; from < count; ++from) {
        for (int to = from % 7; to < count; to += 7) {
          const ExactConverter converter(category, from, to);
          for (const std::string& text : texts) {
            const DecimalNumber number = decimal(text);
            const ExactResult result =
                exactPathAlone ? converter.convertExactly(number) : converter.convert(number);
            out.push_back(std::bit_cast<std::uint64_t>(result.value));
            out.push_back(result.digits);
          }
        }
      }
    }
    return out;
  };
  std::vector<std::uint64_t> first, second;
  std::thread a([&] { first = convertAll(false); });
  std::thread b([&] { second = convertAll(false); });
  const std::vector<std::uint64_t> expected = convertAll(true);
  a.join();
  b.join();
  EXPECT_TRUE(first == expected) << "the first thread's results differ from the exact path's";
  EXPECT_TRUE(second == expected) << "the second thread's results differ from the exact path's";
}
#endif

// Whether d is the double nearest v, a tie on the even side.
bool nearest(const Exact& v, double d) {
  const Exact half{false, "5", 1};
  const double up = std::nextafter(d, INFINITY), down = std::nextafter(d, -INFINITY);
  const bool even = (std::bit_cast<std::uint64_t>(d) & 1) == 0;
  const int above = compare(v, multiply(add(exactOf(d), exactOf(up)), half));
  const int below = compare(v, multiply(add(exactOf(d), exactOf(down)), half));
  return (above < 0 || (above == 0 && even)) && (below > 0 || (below == 0 && even));
}

// The compile-time table of 10^p in two doubles: hi the double nearest
// 10^p, lo the double nearest the rest (a subnormal at the low end), against
// the reference's exact decimals, for every power.
TEST(ExactConversion, PowersOfTenInTwoDoublesAreRoundedOnce) {
  for (int p = -exact::kPowerOfTenRange; p <= exact::kPowerOfTenRange; ++p) {
    const Exact power = p >= 0 ? Exact{false, "1" + std::string(static_cast<std::size_t>(p), '0'), 0}
                               : Exact{false, "1", -p};
    const exact::DoubleWord w = exact::powerOfTenWord(p);
    EXPECT_TRUE(nearest(power, w.hi)) << "10^" << p << ": hi";
    Exact minusHi = exactOf(w.hi);
    minusHi.negative = true;
    EXPECT_TRUE(nearest(add(power, minusHi), w.lo)) << "10^" << p << ": lo";
  }
}

// Below the normal range the 15 digits are the exact value's, not the
// double's.
TEST(ExactConversion, SubnormalResultsKeepTheExactValuesDigits) {
  struct Known {
    Category category;
    int from, to;
    const char* text;
    std::uint64_t digits;
    int exponent;
  };
  const Known cases[] = {
      {kLength, 0, 0, "1e-310", 100000000000000u, -310},    // the double is 9.99999999999997E-311
      {kLength, 4, 1, "1e-320", 328083989501312u, -320},    // the double is 3.28059588838588E-320
      {kLength, 4, 1, "-1e-320", 328083989501312u, -320},   // the same below zero
      {kLength, 0, 0, "5e-324", 500000000000000u, -324},    // the smallest subnormal's neighbourhood
  };
  for (const Known& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.from != c.to) expectCorrect({c.category, c.from, c.to, c.text});
    const ExactResult result = ExactConverter(c.category, c.from, c.to).convert(decimal(c.text));
    ASSERT_TRUE(result.hasDigits);
    EXPECT_EQ(c.digits, result.digits);
    EXPECT_EQ(c.exponent, result.exponent);
  }
  // Zero has no digits of its own: it is written from the double.
  EXPECT_FALSE(ExactConverter(kLength, 0, 4).convert(decimal("1e-500")).hasDigits);
}

// ---- Every pair of units of every category, by the references written
// from the defining documents (tests/support/unit_references.h). ----

// A reference text, "d" or "p/q" of decimals, as a fraction.
Fraction referenceFraction(const std::string& text) {
  const std::size_t bar = text.find('/');
  if (bar == std::string::npos) return {parse(text), parse("1")};
  return {parse(text.substr(0, bar)), parse(text.substr(bar + 1))};
}

struct Scale {
  Fraction size;
  Exact offset;
};

Scale scaleOf(Category category, int index) {
  const std::string caption(UnitCatalogue::unitName(category, index));
  for (const testing::Reference& r : testing::kReferences) {
    if (caption == r.caption) return {referenceFraction(r.size), parse(r.offset)};
  }
  ADD_FAILURE() << caption << " has no reference";
  return {{parse("1"), parse("1")}, parse("0")};
}

Exact negated(Exact a) {
  a.negative = !a.negative;
  return a;
}

// y = ((x + a_from) s_from) / s_to - a_to, over the denominators.
Fraction referenceResult(Category category, int from, int to, const Exact& x) {
  const Scale f = scaleOf(category, from), t = scaleOf(category, to);
  const Exact d = multiply(f.size.denominator, t.size.numerator);
  const Exact n = add(multiply(multiply(add(x, f.offset), f.size.numerator), t.size.denominator),
                      negated(multiply(t.offset, d)));
  return {n, d};
}

// x for which the result is y: ((y + a_to) s_to) / s_from - a_from.
Fraction referencePreimage(Category category, int from, int to, const Exact& y) {
  return referenceResult(category, to, from, y);
}

// The first `count` significant digits of n / d (d > 0) as a decimal text,
// cut (toward zero): long division, one digit at a time.
std::string cutDecimal(const Fraction& r, int count) {
  // Both as integers over the same power of ten.
  const int scale = std::max(r.numerator.scale, r.denominator.scale);
  const std::string n = stripped(rescaled(r.numerator, scale).digits);
  const std::string d = stripped(rescaled(r.denominator, scale).digits);
  std::string digits, rest = "0";
  int point = 0;  // digits before the point
  int significant = 0;
  for (std::size_t k = 0; significant < count && (k < n.size() || k < n.size() + 400); ++k) {
    rest = stripped(rest + (k < n.size() ? n[k] : '0'));
    int q = 0;
    while (compareMagnitudes(rest, d) >= 0) {
      rest = testing::minus(rest, d);
      ++q;
    }
    digits.push_back(static_cast<char>('0' + q));
    if (k < n.size()) ++point;
    if (significant > 0 || q != 0) ++significant;
  }
  std::string text = digits.substr(0, static_cast<std::size_t>(point)) + "." +
                     digits.substr(static_cast<std::size_t>(point));
  return (r.numerator.negative != r.denominator.negative ? "-" : "") + text;
}

// Checks a case against the reference by the units' captions.
void expectByReference(Category category, int from, int to, const std::string& text) {
  const ExactConverter converter(category, from, to);
  const DecimalNumber number = decimal(text);
  const std::string why =
      check(referenceResult(category, from, to, parse(text)), converter.convert(number));
  EXPECT_EQ(why, "") << UnitCatalogue::unitName(category, from) << " to "
                     << UnitCatalogue::unitName(category, to) << ": " << text;
}

// Every ordered pair of every category: a random value, and two values
// within 10^-33 of the preimage of a midpoint between two doubles, one on
// each side, which the fast path must leave to the exact one.
TEST(ExactConversion, EveryPairOfEveryCategoryAgainstTheReference) {
  std::mt19937_64 random(20270104);
  std::uniform_int_distribution<int> exponent(-6, 6);
  std::uniform_int_distribution<std::uint64_t> digits(100000000000u, 999999999999u);
  for (const Category category : UnitCatalogue::allCategories) {
    const int count = UnitCatalogue::allUnitCount(category);
    for (int from = 0; from < count; ++from) {
      for (int to = 0; to < count; ++to) {
        if (from == to) continue;
        // A random value of 12 digits.
        const std::string value = std::to_string(digits(random)) + "e" + std::to_string(exponent(random));
        expectByReference(category, from, to, value);
        // The midpoint above the double nearest a random result.
        const double y = static_cast<double>(digits(random)) * 1e-9;
        const Exact midpoint =
            multiply(add(exactOf(y), exactOf(std::nextafter(y, INFINITY))), parse("0.5"));
        const std::string below = cutDecimal(referencePreimage(category, from, to, midpoint), 34);
        expectByReference(category, from, to, below);
        // One unit of the 34th digit more: just above it.
        std::string above = below;
        for (std::size_t k = above.size(); k-- > 0;) {
          if (above[k] == '.' || above[k] == '-') continue;
          if (above[k] != '9') {
            ++above[k];
            break;
          }
          above[k] = '0';
        }
        expectByReference(category, from, to, above);
      }
    }
  }
}

TEST(ExactConversion, RandomAgainstTheReference) {
#ifdef VELUNOR_SLOW_TESTS
  constexpr int kCases = 200000;
#else
  constexpr int kCases = 4000;
#endif
  std::mt19937_64 random(20270103);
  const unsigned counts[] = {8, 8, 8, 3, 7};
  for (int k = 0; k < kCases; ++k) {
    const int c = static_cast<int>(random() % 5);
    const unsigned units = counts[c];
    const Case one{static_cast<Category>(c), static_cast<int>(random() % units),
                   static_cast<int>(random() % units), [&] {
                     // 1 to 25 digits, a point somewhere, an exponent -40 to 40,
                     // now and then -330 to 310.
                     std::string text = random() % 2 ? "-" : "";
                     const int digits = 1 + static_cast<int>(random() % 25);
                     const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
                     for (int d = 0; d < digits; ++d) {
                       if (d == point) text += '.';
                       text += static_cast<char>('0' + random() % 10);
                     }
                     const std::uint64_t wide = random() % 8 == 0 ? 640 : 80;
                     const auto e = static_cast<long>(random() % (wide + 1)) -
                                   static_cast<long>(wide / 2) - (wide > 100 ? 10 : 0);
                     text += "e" + std::to_string(e);
                     return text;
                   }()};
    expectCorrect(one);
    if (HasFailure()) return;  // one case's report is enough
  }
}

}  // namespace
}  // namespace velunor
