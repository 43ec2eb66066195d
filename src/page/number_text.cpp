#include "page/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#if FLT_EVAL_METHOD != 0 && defined(__GLIBC__)
#include <locale.h>
#include <stdlib.h>
#endif

#include "core/decimal_scaling.h"
#include "core/exceptions.h"
#include "core/extended.h"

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

[[noreturn]] void notANumber(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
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

// 10^0 to 10^22: every one an exact double.
constexpr std::array<double, 23> kExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// integer x 10^power for an integer up to 2^53 and a power from -22 to 22:
// both are exact doubles, so one IEEE multiplication or division rounds their
// product correctly.
[[maybe_unused]] constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
[[maybe_unused]] double exactlyScaled(std::uint64_t integer, long power) {
  const double mantissa = static_cast<double>(integer);
  return power >= 0 ? mantissa * kExactPowersOfTen[static_cast<std::size_t>(power)]
                    : mantissa / kExactPowersOfTen[static_cast<std::size_t>(-power)];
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
  const std::size_t n = text.size();
  std::size_t i = 0;
  // 1. Leading blanks: the space only.
  while (i < n && text[i] == ' ') ++i;
  // 2. An optional sign, directly followed by the number.
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // 3. Integer digits, then an optional separator with fraction digits; at
  //    least one digit or the separator must stand here.
  //    The digits also make an integer on the way, used when there are at
  //    most 19 after leading zeros (beyond, it wraps around harmlessly and is
  //    not used).
  const std::size_t mantissaStart = i;
  std::uint64_t integer = 0;
  const auto readDigits = [&] {
    std::uint64_t eight = 0;
    for (; n - i >= 8 && eightDigits(text.data() + i, eight); i += 8)
      integer = integer * 100000000 + eight;  // wraps as the single steps would
    for (; i < n && isDigit(text[i]); ++i)
      integer = integer * 10 + static_cast<std::uint64_t>(text[i] - '0');
  };
  readDigits();
  const std::size_t integerEnd = i;
  std::size_t fractionStart = i, fractionEnd = i;
  if (i < n && text[i] == decimalSeparator) {
    fractionStart = ++i;
    readDigits();
    fractionEnd = i;
  }
  if (i == mantissaStart) notANumber(text);
  // 4. Exponent: digits are read only while the exponent so far is below 500;
  //    a marker without digits counts as 0.
  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    while (i < n && isDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
    if (exponentNegative) exponent = -exponent;
  }
  // 5. Trailing blanks, then the end: anything left over is not a number.
  while (i < n && text[i] == ' ') ++i;
  if (i != n) notANumber(text);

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

namespace {

// 10^0 to 10^19, every power that fits 64 bits.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

// Fifteen significant decimal digits, 10^14 to below 10^15, and the
// exponent of the first.
struct Fifteen {
  std::uint64_t digits = 0;
  int exponent = 0;
};

// Rounds 18 digits in an integer at the 15th, half away from zero.
Fifteen roundEighteenAtFifteen(std::uint64_t eighteen, int exponent) {
  std::uint64_t fifteen = eighteen / 1000;
  if (eighteen % 1000 >= 500) ++fifteen;
  if (fifteen == kPowersOfTen[15]) {  // 99...9 became 100...0: one more integer digit
    fifteen /= 10;
    ++exponent;
  }
  return {fifteen, exponent};
}

// 5^-j modulo 2^64 (5 is odd, so it has an inverse there).
constexpr std::uint64_t inverseOfFivePower(int j) {
  std::uint64_t inverse = 1;
  for (int k = 0; k < j; ++k) inverse *= 0xCCCCCCCCCCCCCCCDu;  // 5 x this = 1 modulo 2^64
  return inverse;
}

// Drops the trailing zeros of a nonzero `digits` below 10^16 (at most 15)
// and returns their count. 10^j divides n exactly when n x 5^-j, rotated
// right by j bits, is at most (2^64 - 1) / 10^j, and that is then the
// quotient: no division.
[[maybe_unused]] int stripTrailingZeros(std::uint64_t& digits) {
  int count = 0;
  const auto strip = [&](int j) {
    const std::uint64_t quotient = std::rotr(digits * inverseOfFivePower(j), j);
    if (quotient >
        std::numeric_limits<std::uint64_t>::max() / kPowersOfTen[static_cast<std::size_t>(j)]) {
      return false;
    }
    digits = quotient;
    count += j;
    return true;
  };
  // Most digits end in no zero at all: one step tells. Then 8, 4, 2 and 1
  // of the others at a time.
  if (!strip(1)) return 0;
  strip(8);
  strip(4);
  strip(2);
  strip(1);
  return count;
}

// The eight digits of a number below 10^8 as text in one word, the first
// digit in the lowest byte, all eight at once: no division, no table.
std::uint64_t eightDigitText(std::uint32_t value) {
  // 1. Two halves of four digits, the first in the low 32 bits.
  std::uint64_t v = (value / 10000) | (static_cast<std::uint64_t>(value % 10000) << 32);
  // 2. Each half into two quarters of 16 bits: y / 100 is y x 5243 / 2^19
  //    for y below 10^4, and no product reaches the next half.
  const std::uint64_t hundreds = ((v * 5243) >> 19) & 0x0000007F0000007Fu;
  v = hundreds | ((v - hundreds * 100) << 16);
  // 3. Each quarter into two digits of 8 bits: z / 10 is z x 103 / 2^10 for
  //    z below 100.
  const std::uint64_t tens = ((v * 103) >> 10) & 0x000F000F000F000Fu;
  v = tens | ((v - tens * 10) << 8);
  return v + 0x3030303030303030u;
}

// Writes the eight characters of `text` (the first in the lowest byte) at
// `out`.
void storeText(char* out, std::uint64_t text) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &text, sizeof text);
  } else {
    for (int k = 0; k < 8; ++k) out[k] = static_cast<char>(text >> (8 * k));
  }
}

// Up to sixteen characters in two words, the first character in the lowest
// byte of `first`; zero bytes past the text's end.
struct SixteenCharacters {
  std::uint64_t first = 0, second = 0;

  // Without the first `count` characters, 1 to 15.
  SixteenCharacters after(int count) const {
    if (count >= 8) return {second >> (8 * (count - 8)), 0};
    return {(first >> (8 * count)) | (second << (64 - 8 * count)), second >> (8 * count)};
  }
  // With zeros from character `count` (1 to 15) on, in place of zero bytes.
  SixteenCharacters zerosFrom(int count) const {
    constexpr std::uint64_t kZeros = 0x3030303030303030u;
    if (count >= 8) return {first, second | kZeros << (8 * (count - 8))};
    return {first | kZeros << (8 * count), second | kZeros};
  }
  // How many "0" characters end the text of 15 characters: the highest
  // bytes, counted from the top of each word with the zeros made zero bytes.
  int trailingZeros() const {
    constexpr std::uint64_t kZeros = 0x3030303030303030u;
    const std::uint64_t lastSeven = (second ^ kZeros) << 8;  // characters 8 to 14, then a zero
    const int inLast = std::countl_zero(lastSeven | 0xFF) / 8;
    if (inLast < 7) return inLast;
    return 7 + std::countl_zero(first ^ kZeros) / 8;
  }
  void storeAt(char* out) const {
    storeText(out, first);
    storeText(out + 8, second);
  }
};

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 Uint128;

// "00" "01" ... "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t k = 0; k < 100; ++k) {
    pairs[2 * k] = static_cast<char>('0' + k / 10);
    pairs[2 * k + 1] = static_cast<char>('0' + k % 10);
  }
  return pairs;
}();

// The common magnitudes, 2^-6 to 2^52, exactly in integers: the double is
// m / 2^s, so its first 18 digits are m * 10^k / 2^s for the right k, which
// fits 128 bits; the remainder rounds them to nearest, ties to even, as the
// general path's text does.
bool eighteenDigitsExactly(double magnitude, std::uint64_t& eighteen, int& exponent) {
  if (!(magnitude >= 0x1p-6 && magnitude < 0x1p52)) return false;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  const int binaryExponent = static_cast<int>(bits >> 52) - 1023;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int s = 52 - binaryExponent;  // 1 to 59
  // 1. floor(log10) of 2^binaryExponent (-6 to 51: -2 to 15), which is the
  //    value's own floor(log10) or one less; k stays within the table.
  const int estimate = (binaryExponent * 78913) >> 18;
  int k = 17 - estimate;
  Uint128 product = static_cast<Uint128>(m) * kPowersOfTen[static_cast<std::size_t>(k)];
  std::uint64_t q = static_cast<std::uint64_t>(product >> s);
  if (q >= kPowersOfTen[18]) {
    --k;
    product = static_cast<Uint128>(m) * kPowersOfTen[static_cast<std::size_t>(k)];
    q = static_cast<std::uint64_t>(product >> s);
  }
  // 2. Round to nearest on the bits shifted out, ties to even.
  const Uint128 rest = product & ((static_cast<Uint128>(1) << s) - 1);
  const Uint128 half = static_cast<Uint128>(1) << (s - 1);
  if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  exponent = 17 - k;
  if (q == kPowersOfTen[18]) {
    q = kPowersOfTen[17];
    ++exponent;
  }
  eighteen = q;
  return true;
}

// x / 2^shift, rounded down, for a shift from 1 to 63 and a quotient below
// 2^64: the two halves' bits, without the general shift's test for 64 and
// more.
std::uint64_t shiftedDown(Uint128 x, int shift) {
  const auto lowHalf = static_cast<std::uint64_t>(x),
             highHalf = static_cast<std::uint64_t>(x >> 64);
  return (lowHalf >> shift) | (highHalf << (64 - shift));
}

// The shortest digits of a common magnitude, 2^-6 up to 2^53, exactly in
// integers: the value is `digits` x 10^lastPower, `digits` below 10^17, of
// `count` digits. A text reads back as the double when it lies inside the
// interval halfway to its neighbours (on its edge, too, when the significand
// is even: reading breaks that tie to even). The shortest such text is the multiple of the
// highest power of ten inside the interval, and of several such multiples
// the one nearest the double (ties to even): the library's choice.
bool shortestDigitsExactly(double magnitude, std::uint64_t& digits, int& count, int& lastPower) {
  if (!(magnitude >= 0x1p-6 && magnitude < 0x1p53)) return false;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  const int binaryExponent = static_cast<int>(bits >> 52) - 1023;  // -6 to 52
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = fraction | (std::uint64_t{1} << 52);
  // 1. In quarters of the last place the double is 4m / 2^shift, its upper
  //    edge 4m + 2 and its lower edge 4m - 2; at a power of two (no fraction
  //    bits) the neighbour below is half as far, so that edge is 4m - 1.
  const int shift = 54 - binaryExponent;  // 2 to 60
  // 2. Times 10^k, k = -floor(log10(2^(binaryExponent - 52))), 0 to 18: the
  //    last place becomes 1 to below 10, so the interval holds at least one
  //    integer and at most one multiple of 10 (at a power of two, where it is
  //    narrower, the double itself is an integer at this scale). The double
  //    becomes 2^52 to below 10 x 2^53, and every product stays below 2^116.
  const int k = -(((binaryExponent - 52) * 78913) >> 18);
  const std::uint64_t scale = kPowersOfTen[static_cast<std::size_t>(k)];
  const Uint128 value = static_cast<Uint128>(4 * m) * scale;
  const Uint128 upper = value + 2 * static_cast<Uint128>(scale);
  const Uint128 lower = value - (fraction == 0 ? 1 : 2) * static_cast<Uint128>(scale);
  // 3. The integers inside, low to high. No edge is an integer at this
  //    scale, so whether an edge itself reads back (for an even m) does not
  //    matter: (2m +- 1) x 10^k / 2^(shift - 1) has an odd numerator, and
  //    10^k holds fewer than shift - 1 = 53 - binaryExponent factors 2.
  const std::uint64_t high = shiftedDown(upper, shift);
  const std::uint64_t low = shiftedDown(lower, shift) + 1;
  // 4. A multiple of 10 inside is the only one, and so, its trailing zeros
  //    dropped, the shortest text's digits.
  //    Its count of digits, 15 or 16 before the zeros go, follows from
  //    high's, 16 or 17.
  const std::uint64_t tens = high / 10;
  const int highCount = high >= kPowersOfTen[16] ? 17 : 16;
  if (tens * 10 >= low) {
    digits = tens;
    const int zeros = stripTrailingZeros(digits);
    count = highCount - 1 - zeros;
    lastPower = 1 - k + zeros;
    return true;
  }
  // 5. Otherwise every digit counts: the integer nearest the double, ties to
  //    even. It lies inside: it is at most 1/2 away, and the interval
  //    reaches further than 1/2 to either side, but where the double is an
  //    integer itself (below a power of two, and from 2^52 on).
  const std::uint64_t whole = shiftedDown(value, shift);
  const std::uint64_t rest = static_cast<std::uint64_t>(value) & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  digits = whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
  count = digits >= kPowersOfTen[16] ? 17 : 16;  // the double is 2^52 or more
  lastPower = -k;
  return true;
}

void store(char* out, std::uint64_t text) {
  std::memcpy(out, &text, sizeof text);
}
void store(char* out, Uint128 text) {
  std::memcpy(out, &text, sizeof text);
}

// The text of `digits` x 10^lastPower (`digits` below 10^17, of n digits,
// the exponent of the first digit from -4 to 15) as the library writes a
// shortest text: fixed ("0.015625", "4096", "12.75") or scientific ("1e+15",
// "1.23e+08"), whichever is shorter, fixed when both are as long. The digits
// are text in registers (bytes in text order on a little-endian machine),
// stored whole at `out` and overwritten from the left where the text goes on
// differently: only stores, nothing read back, and never past
// kMaxNumberTextSize.
char* placeShortest(char* out, bool negative, std::uint64_t digits, int n, int lastPower,
                    char decimalSeparator) {
  // 1. The sixteen digits after the first as text in `rest`, and the first
  //    one; `text` holds the number's own n digits from the left (all but
  //    the first when there are 17).
  const Uint128 rest =
      static_cast<Uint128>(eightDigitText(static_cast<std::uint32_t>(digits % 100000000))) << 64 |
      eightDigitText(static_cast<std::uint32_t>(digits / 100000000 % 100000000));
  const auto first = static_cast<char>('0' + digits / 10000000000000000);
  const Uint128 text = n == 17 ? rest : rest >> (8 * (16 - n));
  const int e = n - 1 + lastPower;  // the value is d1.d2...dn x 10^e
  // 2. Both lengths: scientific "d.ddde+XX" (the exponent in two digits
  //    here), fixed "0.00ddd", "ddd00" or "dd.ddd".
  const int scientificSize = n + (n > 1 ? 1 : 0) + 4;
  const int fixedSize = e < 0 ? n + 1 - e : (n > e + 1 ? n + 1 : e + 1);
  if (negative) *out++ = '-';
  if (fixedSize <= scientificSize) {
    if (e < 0) {
      // 3a. "0." and fewer than four zeros (fixed would be longer), then the
      //     digits.
      const std::array<char, 8> zeros{'0', decimalSeparator, '0', '0', '0', '0', '0', '0'};
      std::memcpy(out, zeros.data(), zeros.size());
      out += 1 - e;
      if (n == 17) *out++ = first;
      store(out, text);
      return out + (n == 17 ? 16 : n);
    }
    if (n <= e + 1) {
      // 3b. A whole number of at most 16 digits: its digits, then zeros up
      //     to the units in the same 16 bytes (none after 16 digits, and no
      //     shift by 128 bits).
      constexpr Uint128 kZeros =
          static_cast<Uint128>(0x3030303030303030u) << 64 | 0x3030303030303030u;
      store(out, n == 16 ? text : text | kZeros << (8 * n));
      return out + e + 1;
    }
    // 3c. The integer part, the separator, the fraction: the text from the
    //     left, then the fraction again one place on, over the rest.
    int integerDigits = e + 1;
    if (n == 17) {
      *out++ = first;
      --integerDigits;
    }
    const int fractionDigits = n - e - 1;
    store(out, text);
    out += integerDigits;
    *out++ = decimalSeparator;
    const Uint128 fraction = text >> (8 * integerDigits);
    if (fractionDigits > 8) {
      store(out, fraction);
    } else {
      store(out, static_cast<std::uint64_t>(fraction));
    }
    return out + fractionDigits;
  }
  // 3d. Scientific: the first digit, the separator and the others, the
  //     exponent's sign always and at least two digits.
  const Uint128 others = n == 17 ? rest : text >> 8;
  *out++ = n == 17 ? first : static_cast<char>(text);
  if (n > 1) {
    *out++ = decimalSeparator;
    store(out, others);
    out += n - 1;
  }
  *out++ = 'e';
  *out++ = e < 0 ? '-' : '+';
  const auto magnitude = static_cast<std::size_t>(e < 0 ? -e : e);
  std::memcpy(out, kDigitPairs.data() + 2 * magnitude, 2);
  return out + 2;
}
#endif

// The value's digits rounded to 15, half away from zero, decided on the first
// 18 significant digits (correctly rounded).
Fifteen fifteenDigits(double magnitude) {
  std::uint64_t eighteen = 0;
  int exponent = 0;
#ifdef __SIZEOF_INT128__
  if (eighteenDigitsExactly(magnitude, eighteen, exponent)) {
    return roundEighteenAtFifteen(eighteen, exponent);
  }
#endif
  // "d.ddddddddddddddddde[+-]XX" from the library; from_chars takes no sign.
  std::array<char, 40> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                     std::chars_format::scientific, 17);
  std::from_chars(buffer.data(), buffer.data() + 1, eighteen);
  std::uint64_t rest = 0;
  std::from_chars(buffer.data() + 2, buffer.data() + 19, rest);
  eighteen = eighteen * kPowersOfTen[17] + rest;
  std::from_chars(buffer.data() + 21, written.ptr, exponent);
  if (buffer[20] == '-') exponent = -exponent;
  return roundEighteenAtFifteen(eighteen, exponent);
}

}  // namespace

char* writeNumberTo(char* out, double value, char decimalSeparator) {
  // 1. Zero of either sign.
  if (value == 0) {
    *out++ = '0';
    return out;
  }
  // 2. 15 significant digits as text from the left (16 places less the zero
  //    that leads), made and laid out in registers, then stored whole: only
  //    stores, nothing read back, and never past kMaxNumberTextSize. Of
  //    those, `count` without the zeros that end them.
  const Fifteen fifteen = fifteenDigits(std::fabs(value));
  const SixteenCharacters text =
      SixteenCharacters{eightDigitText(static_cast<std::uint32_t>(fifteen.digits / 100000000)),
                        eightDigitText(static_cast<std::uint32_t>(fifteen.digits % 100000000))}
          .after(1);
  const int count = 15 - text.trailingZeros();

  // At most "-0.000ddddddddddddddd" or "-d.ddd...E-308".
  char* const textEnd = out + kMaxNumberTextSize;
  if (value < 0) *out++ = '-';
  const int e = fifteen.exponent + 1;  // the value is 0.d1...dk x 10^e
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      // 3a. Fixed: "0", the separator, -e zeros (at most 3), the digits.
      const std::uint64_t separator = static_cast<unsigned char>(decimalSeparator);
      storeText(out, 0x3030303030300030u | separator << 8);  // "0", separator, "000000"
      out += 2 - e;
      text.storeAt(out);
      return out + count;
    }
    if (count <= e) {
      // 3b. Fixed, a whole number: its digits, then zeros up to the units in
      //     the same 16 bytes.
      text.zerosFrom(count).storeAt(out);
      return out + e;
    }
    // 3c. Fixed: e digits, the separator, the others (e is 1 to 14 here).
    text.storeAt(out);
    out += e;
    *out++ = decimalSeparator;
    text.after(e).storeAt(out);
    return out + (count - e);
  }
  // 3d. Scientific: "E", a minus only when negative, no leading zeros.
  *out++ = static_cast<char>(text.first);
  if (count > 1) {
    *out++ = decimalSeparator;
    text.after(1).storeAt(out);
    out += count - 1;
  }
  *out++ = 'E';
  return std::to_chars(out, textEnd, e - 1).ptr;
}

std::string writeNumber(double value, char decimalSeparator) {
  std::array<char, kMaxNumberTextSize> text;
  return {text.data(), writeNumberTo(text.data(), value, decimalSeparator)};
}

char* writeShortestNumberTo(char* out, double value, char decimalSeparator) {
#ifdef __SIZEOF_INT128__
  // 1. The common magnitudes in integers of our own.
  std::uint64_t digits = 0;
  int count = 0, lastPower = 0;
  if (std::endian::native == std::endian::little &&
      shortestDigitsExactly(std::fabs(value), digits, count, lastPower)) {
    return placeShortest(out, std::signbit(value), digits, count, lastPower, decimalSeparator);
  }
#endif
  // 2. Every other double: the library's shortest text.
  char* const end = std::to_chars(out, out + kMaxNumberTextSize, value).ptr;
  // The library's text holds at most one point, and "." needs no change.
  if (decimalSeparator != '.') std::replace(out, end, '.', decimalSeparator);
  return end;
}

std::string writeShortestNumber(double value, char decimalSeparator) {
  std::array<char, kMaxNumberTextSize> text;
  return {text.data(), writeShortestNumberTo(text.data(), value, decimalSeparator)};
}

}  // namespace velunor
