// Writing the shortest text that reads back as the same double.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "number/digits.h"
#include "number/number_text.h"

namespace velunor {
namespace {

using namespace digit_text;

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

#ifdef __SIZEOF_INT128__
// "00" "01" ... "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t k = 0; k < 100; ++k) {
    pairs[2 * k] = static_cast<char>('0' + k / 10);
    pairs[2 * k + 1] = static_cast<char>('0' + k % 10);
  }
  return pairs;
}();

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
      storeText(out, text);
      return out + (n == 17 ? 16 : n);
    }
    if (n <= e + 1) {
      // 3b. A whole number of at most 16 digits: its digits, then zeros up
      //     to the units in the same 16 bytes (none after 16 digits, and no
      //     shift by 128 bits).
      constexpr Uint128 kZeros =
          static_cast<Uint128>(0x3030303030303030u) << 64 | 0x3030303030303030u;
      storeText(out, n == 16 ? text : text | kZeros << (8 * n));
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
    storeText(out, text);
    out += integerDigits;
    *out++ = decimalSeparator;
    const Uint128 fraction = text >> (8 * integerDigits);
    if (fractionDigits > 8) {
      storeText(out, fraction);
    } else {
      storeText(out, static_cast<std::uint64_t>(fraction));
    }
    return out + fractionDigits;
  }
  // 3d. Scientific: the first digit, the separator and the others, the
  //     exponent's sign always and at least two digits.
  const Uint128 others = n == 17 ? rest : text >> 8;
  *out++ = n == 17 ? first : static_cast<char>(text);
  if (n > 1) {
    *out++ = decimalSeparator;
    storeText(out, others);
    out += n - 1;
  }
  *out++ = 'e';
  *out++ = e < 0 ? '-' : '+';
  const auto magnitude = static_cast<std::size_t>(e < 0 ? -e : e);
  std::memcpy(out, kDigitPairs.data() + 2 * magnitude, 2);
  return out + 2;
}
#endif

}  // namespace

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
