// Reading a number: the accepted input form, checked in one pass, and its
// value correctly rounded to double.
#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "number/number_text.h"

#if FLT_EVAL_METHOD != 0 && defined(__GLIBC__)
// newlocale and strtod_l, which glibc declares beside the standard's names.
#include <clocale>
#include <cstdlib>
#endif

#include "core/exceptions.h"
#include "core/extended.h"
#include "number/decimal_scaling.h"

namespace velunor {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether the eight characters at `text` are all digits; if they are, `value`
// becomes the number they spell. One load and a few steps on all eight at
// once, in place of a chain of eight multiply-adds.
bool eightDigits(const char* text, std::uint64_t& value) {
  // 1. The characters in text order, the first in the lowest byte (compilers
  //    make this one load on little-endian machines).
  std::uint64_t v = 0;
  for (int k = 0; k < 8; ++k) {
    v |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[k])) << (8 * k);
  }
  // 2. Every byte 0x30 to 0x39: its high half 3, and still 3 after adding 6
  //    to its low half (no byte carries into the next while every high half
  //    is 3).
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u, kThrees = 0x3030303030303030u;
  if ((v & kHigh) != kThrees || ((v + 0x0606060606060606u) & kHigh) != kThrees) return false;
  // 3. Digit values, then pairs of neighbours: byte 2j becomes the two-digit
  //    number of digits 2j and 2j+1 (at most 99, so no byte overflows).
  v -= kThrees;
  v = v * 10 + (v >> 8);
  // 4. Pairs into four-digit numbers in bits 0-15 and 32-47, then those into
  //    the eight-digit number in the low 32 bits.
  constexpr std::uint64_t kPairs = 0x00FF00FF00FF00FFu, kQuads = 0x0000FFFF0000FFFFu;
  v = (v & kPairs) * 100 + ((v >> 16) & kPairs);
  v = (v & kQuads) * 10000 + ((v >> 32) & kQuads);
  value = v & 0xFFFFFFFFu;
  return true;
}

// The error names the text, cut to its first kQuotedTextSize bytes (at a
// character's start, then "..."), so that refusing a line of any length costs
// no more memory than a short one.
constexpr std::size_t kQuotedTextSize = 64;

[[noreturn]] void notANumber(std::string_view text) {
  std::string message = "'";
  if (text.size() <= kQuotedTextSize) {
    message.append(text);
  } else {
    std::size_t end = kQuotedTextSize;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    message.append(text.substr(0, end)).append("...");
  }
  throw EConvertError(message + "' is not a valid floating point value");
}

// The extended format's largest value is 2^16384 - 2^16320; a magnitude from
// the midpoint 2^16384 - 2^16319 on rounds beyond it (the tie goes to the even
// 2^16384). That midpoint is a 4933-digit integer, so every value below
// 10^4933 is decided by comparing its digits with the midpoint's.
constexpr long kExtendedLimitExponent = 4933;  // the limit lies in [10^4932, 10^4933)

// The decimal digits of 2^16384 - 2^16319 = (2^65 - 1) x 2^16319, worked out
// once, on the first text that needs them.
const std::string& extendedLimitDigits() {
  static const std::string digits = [] {
    // 1. (2^65 - 1) in limbs of nine decimal digits, least significant first.
    std::vector<std::uint64_t> limbs{419103231, 893488147, 36};  // 36893488147419103231
    // 2. Times 2^16319, 29 bits at a time, so that a limb times 2^29 plus a
    //    carry stays within 64 bits.
    const auto shift = [&limbs](int bits) {
      std::uint64_t carry = 0;
      for (std::uint64_t& limb : limbs) {
        const std::uint64_t product = (limb << bits) + carry;
        limb = product % 1000000000;
        carry = product / 1000000000;
      }
      while (carry != 0) {
        limbs.push_back(carry % 1000000000);
        carry /= 1000000000;
      }
    };
    for (int left = 16319; left > 0; left -= 29) shift(std::min(left, 29));
    // 3. Spelled from the most significant limb, nine digits for each but it.
    std::string text = std::to_string(limbs.back());
    for (std::size_t k = limbs.size() - 1; k-- > 0;) {
      const std::string limb = std::to_string(limbs[k]);
      text.append(9 - limb.size(), '0').append(limb);
    }
    return text;
  }();
  return digits;
}

// Enough significant digits to decide any rounding to double exactly (767
// would do); the rest only tell whether anything nonzero follows.
constexpr std::size_t kMaxSignificantDigits = 800;

// "d.ddd...e-XX" rounded correctly to double; nothing when it lies beyond
// the double range or below half the smallest subnormal. libstdc++'s
// std::from_chars rounds some texts twice on the x87 unit (to 64 bits, then
// to 53: 1.072515756381063e32 comes out one unit low), so there the C
// library reads them, in the "C" locale.
std::optional<double> correctlyRounded(char* begin, char* end) {
#if FLT_EVAL_METHOD != 0 && defined(__GLIBC__)
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  *end = '\0';  // the buffer has room past the exponent
  const double value = strtod_l(begin, nullptr, cLocale);
  if (std::isinf(value) || value == 0) return std::nullopt;
  return value;
#else
  double value = 0;
  const auto [parsedEnd, error] = std::from_chars(begin, end, value);
  if (error == std::errc::result_out_of_range) return std::nullopt;
  return value;
#endif
}

// The zeros a mantissa's digits begin with, the separator skipped.
std::size_t leadingZeros(std::string_view mantissa) {
  std::size_t zeros = 0;
  for (const char c : mantissa) {
    if (c == '0') {
      ++zeros;
    } else if (isDigit(c)) {
      break;
    }
  }
  return zeros;
}

// Whether the number whose significant digits are those of integer and
// fraction, 0.d1d2... x 10^4933, lies below the extended limit. Every digit
// counts, however many there are.
bool belowExtendedLimit(std::string_view integer, std::string_view fraction) {
  const std::string& limit = extendedLimitDigits();
  std::size_t k = 0;  // the limit's digit compared next
  for (const std::string_view part : {integer, fraction}) {
    for (const char c : part) {
      if (k == 0 && c == '0') continue;  // leading zeros
      const char l = k < limit.size() ? limit[k] : '0';
      ++k;
      if (c != l) return c < l;
    }
  }
  // The text's digits agree with the limit's so far: below if the limit goes on.
  return k < limit.size() && limit.find_first_not_of('0', k) != std::string::npos;
}

// The parts of a text of the accepted form, found in one pass (steps 1 to 5
// of readNumber); on the way, the digits of both parts as one integer, which
// wraps around harmlessly beyond 19 digits.
struct NumberForm {
  bool negative = false;
  std::size_t mantissaStart = 0, integerEnd = 0, fractionStart = 0, fractionEnd = 0;
  long exponent = 0;
  std::uint64_t integer = 0;
};

#if defined(__GNUC__)
#define VELUNOR_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define VELUNOR_ALWAYS_INLINE inline
#endif

// Throws EConvertError for a text not of that form. With `wholeExponent`,
// every digit of the exponent is read, its magnitude held at
// kLargestExponent.
constexpr long kLargestExponent = 100000000;  // 10^8, so that positions added to it fit any long
template <bool wholeExponent = false>
VELUNOR_ALWAYS_INLINE NumberForm scanNumber(std::string_view text, char decimalSeparator) {
  NumberForm form;
  const std::size_t n = text.size();
  std::size_t i = 0;
  // 1. Leading blanks: the space only.
  while (i < n && text[i] == ' ') ++i;
  // 2. An optional sign, directly followed by the number.
  if (i < n && (text[i] == '+' || text[i] == '-')) form.negative = text[i++] == '-';
  // 3. Integer digits, then an optional separator with fraction digits; at
  //    least one digit or the separator must stand here.
  //    The digits also make an integer on the way, used when there are at
  //    most 19 after leading zeros (beyond, it wraps around harmlessly and is
  //    not used).
  form.mantissaStart = i;
  std::uint64_t integer = 0;
  const auto readDigits = [&] {
    std::uint64_t eight = 0;
    for (; n - i >= 8 && eightDigits(text.data() + i, eight); i += 8)
      integer = integer * 100000000 + eight;  // wraps as the single steps would
    for (; i < n && isDigit(text[i]); ++i)
      integer = integer * 10 + static_cast<std::uint64_t>(text[i] - '0');
  };
  readDigits();
  form.integerEnd = i;
  form.fractionStart = i;
  form.fractionEnd = i;
  if (i < n && text[i] == decimalSeparator) {
    form.fractionStart = ++i;
    readDigits();
    form.fractionEnd = i;
  }
  if (i == form.mantissaStart) notANumber(text);
  form.integer = integer;
  // 4. Exponent: digits are read only while the exponent so far is below 500;
  //    a marker without digits counts as 0.
  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    if constexpr (wholeExponent) {
      for (; i < n && isDigit(text[i]); ++i)
        exponent = std::min(exponent * 10 + (text[i] - '0'), kLargestExponent);
    } else {
      while (i < n && isDigit(text[i]) && exponent < 500)
        exponent = exponent * 10 + (text[i++] - '0');
    }
    if (exponentNegative) exponent = -exponent;
  }
  form.exponent = exponent;
  // 5. Trailing blanks, then the end: anything left over is not a number.
  while (i < n && text[i] == ' ') ++i;
  if (i != n) notANumber(text);
  return form;
}

}  // namespace

bool isUsableDecimalSeparator(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x21 || byte >= 0x7F) return false;  // blank, controls, DEL, non-ASCII
  return !isDigit(c) && c != '+' && c != '-' && c != 'e' && c != 'E';
}

char decimalSeparatorFrom(std::string_view localePoint) {
  return localePoint.size() == 1 && isUsableDecimalSeparator(localePoint[0]) ? localePoint[0] : '.';
}

// The value is the correctly rounded double of the decimal number: the text is
// checked here, in one pass; up to 19 significant digits with a moderate power
// of ten are rounded with one extended operation, and any other number's
// significant digits are collected and std::from_chars rounds them. The extended format matters
// only for the line between "not a number" and "overflow", which is decided on the decimal digits.
double readNumber(std::string_view text, char decimalSeparator) {
  // 1.-5. The form.
  const NumberForm form = scanNumber(text, decimalSeparator);
  const bool negative = form.negative;
  const std::size_t mantissaStart = form.mantissaStart, integerEnd = form.integerEnd;
  const std::size_t fractionStart = form.fractionStart, fractionEnd = form.fractionEnd;
  const long exponent = form.exponent;
  const std::uint64_t integer = form.integer;

  const std::size_t fractionDigits = fractionEnd - fractionStart;
  const std::size_t allDigits = (integerEnd - mantissaStart) + fractionDigits;
  const long shortPower = exponent - static_cast<long>(fractionDigits);
#if FLT_EVAL_METHOD == 0
  // 5a. What people type, and many numbers in full: an integer up to 2^53
  //     (every one of 15 digits, most of 16), made by step 3 from at most 19
  //     digits, so that it did not wrap, and a small power of ten.
  if (allDigits <= 19 && integer <= kLargestExactInteger && shortPower >= -22 && shortPower <= 22) {
    const double magnitude = exactlyScaled(integer, shortPower);
    return negative ? -magnitude : magnitude;
  }
#endif
  // 5b. What programs write, numbers in full: up to 19 digits after leading
  //     zeros, which the integer of step 3 holds exactly, and a power of ten
  //     from -27 to 27, rounded with one extended operation. The rare text
  //     that operation cannot decide goes on to the exact steps below.
  if (shortPower >= -kMaxScalingPower && shortPower <= kMaxScalingPower &&
      (allDigits <= 19 ||
       allDigits - leadingZeros(text.substr(mantissaStart, fractionEnd - mantissaStart)) <= 19)) {
    if (const auto magnitude = scaledDecimal<Extended>(integer, static_cast<int>(shortPower))) {
      return negative ? -*magnitude : *magnitude;
    }
  }

  // 6. Collect the significant digits (first nonzero to last nonzero) into a
  //    bounded buffer, after room for "d." and before room for the exponent.
  std::array<char, kMaxSignificantDigits + 32> scientific;
  char* const digits = scientific.data() + 1;  // d1 d2 ..., d1 moved left later
  std::size_t digitCount = 0;
  long firstDigitExponent = 0;  // the value is 0.d1d2... x 10^firstDigitExponent
  bool seenNonzero = false, moreNonzero = false;
  std::size_t pendingZeros = 0;
  long position = static_cast<long>(integerEnd - mantissaStart);  // digits before the separator
  const auto take = [&](char c) {
    if (!seenNonzero) {
      if (c == '0') {
        --position;
        return;
      }
      seenNonzero = true;
      firstDigitExponent = position;
    }
    if (c == '0') {
      ++pendingZeros;  // kept only if a nonzero digit follows
      return;
    }
    if (digitCount + pendingZeros + 1 > kMaxSignificantDigits) {
      // This digit lies past the buffer: the zeros before it fill the buffer
      // up, so that the final 1 written after a full buffer stands below
      // every kept digit, as the digit it stands for does.
      std::fill_n(digits + digitCount, kMaxSignificantDigits - digitCount, '0');
      digitCount = kMaxSignificantDigits;
      pendingZeros = 0;
      moreNonzero = true;
      return;
    }
    for (; pendingZeros > 0; --pendingZeros) digits[digitCount++] = '0';
    digits[digitCount++] = c;
  };
  for (std::size_t k = mantissaStart; k < integerEnd; ++k) take(text[k]);
  for (std::size_t k = fractionStart; k < fractionEnd; ++k) take(text[k]);
  const double zero = negative ? -0.0 : 0.0;
  if (digitCount == 0) return zero;
  const long decimalExponent = firstDigitExponent + exponent;

  // 7. Far outside the double range the answer is known without rounding.
  if (decimalExponent < -400) return zero;
  if (decimalExponent > kExtendedLimitExponent ||
      (decimalExponent == kExtendedLimitExponent &&
       !belowExtendedLimit(text.substr(mantissaStart, integerEnd - mantissaStart),
                           text.substr(fractionStart, fractionEnd - fractionStart)))) {
    notANumber(text);
  }
  if (decimalExponent > 400) throw EOverflow();

  // 8. Few significant digits and a small power of ten, once leading and
  //    trailing zeros are set aside: the ways of steps 5a and 5b.
  const long power = decimalExponent - static_cast<long>(digitCount);
  if (digitCount <= 19 && !moreNonzero && power >= -kMaxScalingPower && power <= kMaxScalingPower) {
    std::uint64_t significant = 0;
    for (std::size_t k = 0; k < digitCount; ++k)
      significant = significant * 10 + static_cast<std::uint64_t>(digits[k] - '0');
#if FLT_EVAL_METHOD == 0
    if (significant <= kLargestExactInteger && power >= -22 && power <= 22) {
      const double magnitude = exactlyScaled(significant, power);
      return negative ? -magnitude : magnitude;
    }
#endif
    if (const auto magnitude = scaledDecimal<Extended>(significant, static_cast<int>(power))) {
      return negative ? -*magnitude : *magnitude;
    }
  }

  // 9. Otherwise round "d.ddd[1]e(E-1)"; a final 1 stands for the nonzero digits cut off.
  scientific[0] = digits[0];
  digits[0] = '.';
  char* end = digits + digitCount;
  if (moreNonzero) *end++ = '1';
  *end++ = 'e';
  end = std::to_chars(end, scientific.data() + scientific.size(), decimalExponent - 1).ptr;
  const std::optional<double> magnitude = correctlyRounded(scientific.data(), end);
  if (!magnitude) {
    if (decimalExponent < 0) return zero;  // below half the smallest subnormal
    throw EOverflow();
  }
  return negative ? -*magnitude : *magnitude;
}

DecimalNumber readDecimalNumber(std::string_view text, char decimalSeparator) {
  // The form, as readNumber reads it, but for the exponent, read whole:
  // nothing is rounded and no range refuses a value.
  const NumberForm form = scanNumber<true>(text, decimalSeparator);
  DecimalNumber number;
  number.negative = form.negative;
  number.integerDigits = text.substr(form.mantissaStart, form.integerEnd - form.mantissaStart);
  number.fractionDigits = text.substr(form.fractionStart, form.fractionEnd - form.fractionStart);
  number.exponent = form.exponent;
  const std::size_t allDigits = number.integerDigits.size() + number.fractionDigits.size();
  number.hasInteger = allDigits <= 19;
  number.integer = form.integer;
  return number;
}

}  // namespace velunor
