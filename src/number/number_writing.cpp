// Writing a number in 15 significant digits, half away from zero, fixed or
// scientific.
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "number/digits.h"
#include "number/number_text.h"

namespace velunor {
namespace {

using namespace digit_text;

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
// A finite, normal double as m x 2^(binaryExponent - 52), m of 53 bits.
struct BinaryParts {
  int binaryExponent;
  std::uint64_t m;
};
BinaryParts partsOf(double magnitude) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  return {static_cast<int>(bits >> 52) - 1023,
          (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)};
}

// What each integer path gives back: its 18 digits q, one more where the
// bits it left out round them up, the first at 10^power. No carry to 10^18
// is possible: that would take a double within half a unit of the 18th
// digit (5 x 10^-19, relative) below a power of ten, and from 2^-120 to
// 2^127, where these paths work, every double below a power of ten lies
// farther off (the nearest, below 10^-14, 1.2 x 10^-18 under it; 10^0 to
// 10^22 are doubles themselves).
bool roundedEighteen(std::uint64_t q, bool up, int power, std::uint64_t& eighteen, int& exponent) {
  if (up) ++q;
  eighteen = q;
  exponent = power;
  return true;
}

// The common magnitudes, 2^-6 to 2^52, exactly in integers: the double is
// m / 2^s, so its first 18 digits are m * 10^k / 2^s for the right k, which
// fits 128 bits; the remainder rounds them to nearest, ties to even, as the
// general path's text does.
bool eighteenDigitsExactly(double magnitude, std::uint64_t& eighteen, int& exponent) {
  if (!(magnitude >= 0x1p-6 && magnitude < 0x1p52)) return false;
  const BinaryParts parts = partsOf(magnitude);
  const int binaryExponent = parts.binaryExponent;
  const std::uint64_t m = parts.m;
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
  return roundedEighteen(q, rest > half || (rest == half && (q & 1) != 0), 17 - k, eighteen,
                         exponent);
}

// 5^0 to 5^55, every power of five that fits 128 bits.
constexpr std::array<Uint128, 56> kPowersOfFive = [] {
  std::array<Uint128, 56> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 5;
  return powers;
}();

// The larger magnitudes, 2^52 to 2^127: the double is the integer
// N = m * 2^t, which fits 128 bits; its first 18 digits are N / 10^j for the
// j that leaves 18, the remainder rounding them to nearest, ties to even.
bool eighteenDigitsOfLargeMagnitude(double magnitude, std::uint64_t& eighteen, int& exponent) {
  if (!(magnitude >= 0x1p52 && magnitude < 0x1p127)) return false;
  const BinaryParts parts = partsOf(magnitude);
  const int binaryExponent = parts.binaryExponent;  // 52 to 126
  const std::uint64_t m = parts.m;
  const Uint128 n = static_cast<Uint128>(m) << (binaryExponent - 52);
  // 1. floor(log10) of 2^binaryExponent (15 to 37), the value's own or one
  //    less: N / 10^j has 18 digits, or 19 when the estimate was one short.
  const int estimate = (binaryExponent * 78913) >> 18;
  int j = estimate - 17;  // -2 to 20
  // 2. Below 10^17 the number has fewer than 18 digits, all of them exact:
  //    scaled up to 18, one power of ten less where the estimate was short.
  while (j < 0) {
    const auto q = static_cast<std::uint64_t>(n) * kPowersOfTen[static_cast<std::size_t>(-j)];
    if (q < kPowersOfTen[18]) {
      eighteen = q;
      exponent = 17 + j;
      return true;
    }
    ++j;
  }
  const auto divide = [&](int power, Uint128& rest) {
    const Uint128 ten = kPowersOfFive[static_cast<std::size_t>(power)] << power;
    rest = n % ten;
    return n / ten;
  };
  Uint128 rest = 0;
  Uint128 q = divide(j, rest);
  if (q >= kPowersOfTen[18]) q = divide(++j, rest);
  // 3. Round to nearest on the remainder, ties to even (10^j is even for j
  //    of 1 and more; for j = 0 there is no remainder).
  bool up = false;
  if (j > 0) {
    const Uint128 half = (kPowersOfFive[static_cast<std::size_t>(j)] << j) / 2;
    up = rest > half || (rest == half && (q & 1) != 0);
  }
  return roundedEighteen(static_cast<std::uint64_t>(q), up, 17 + j, eighteen, exponent);
}

// The smaller magnitudes, 2^-120 to 2^-6: the double is m / 2^s, so its
// first 18 digits are m * 10^k / 2^s = m * 5^k / 2^(s - k) for the right k,
// a product of up to 181 bits, kept in a high part of 128 bits and a low
// word; the bits shifted out round them to nearest, ties to even.
bool eighteenDigitsOfSmallMagnitude(double magnitude, std::uint64_t& eighteen, int& exponent) {
  if (!(magnitude >= 0x1p-120 && magnitude < 0x1p-6)) return false;
  const BinaryParts parts = partsOf(magnitude);
  const int binaryExponent = parts.binaryExponent;  // -120 to -7
  const std::uint64_t m = parts.m;
  const int s = 52 - binaryExponent;  // 59 to 172
  // 1. floor(log10) of 2^binaryExponent (-37 to -3), the value's own or one
  //    less; k (20 to 54) keeps 5^k within the table.
  const int estimate = (binaryExponent * 78913) >> 18;
  int k = 17 - estimate;
  struct Shifted {
    Uint128 quotient;
    bool above, tie;  // the bits shifted out against a half
  };
  const auto scaled = [&](int power) {
    // 2. m * 5^k in 192 bits: high (bits 64 up) and low (bits 0 to 63).
    const Uint128 five = kPowersOfFive[static_cast<std::size_t>(power)];
    const Uint128 byLow = static_cast<Uint128>(m) * static_cast<std::uint64_t>(five);
    const Uint128 high =
        static_cast<Uint128>(m) * static_cast<std::uint64_t>(five >> 64) + (byLow >> 64);
    const auto low = static_cast<std::uint64_t>(byLow);
    // 3. Shifted right by r = s - k (39 to 118 here); the rest against half
    //    of 2^r, high part first.
    const int r = s - power;
    Shifted out{};
    if (r >= 64) {
      const int h = r - 64;
      out.quotient = high >> h;
      const Uint128 restHigh = h == 0 ? 0 : high & ((static_cast<Uint128>(1) << h) - 1);
      const Uint128 halfHigh = h == 0 ? 0 : static_cast<Uint128>(1) << (h - 1);
      const std::uint64_t halfLow = h == 0 ? std::uint64_t{1} << 63 : 0;
      out.above = restHigh > halfHigh || (restHigh == halfHigh && low > halfLow);
      out.tie = restHigh == halfHigh && low == halfLow;
    } else {
      out.quotient = (high << (64 - r)) | (low >> r);
      const std::uint64_t rest = low & ((std::uint64_t{1} << r) - 1);
      const std::uint64_t half = std::uint64_t{1} << (r - 1);
      out.above = rest > half;
      out.tie = rest == half;
    }
    return out;
  };
  Shifted q = scaled(k);
  if (q.quotient >= kPowersOfTen[18]) q = scaled(--k);
  const auto digits = static_cast<std::uint64_t>(q.quotient);
  return roundedEighteen(digits, q.above || (q.tie && (digits & 1) != 0), 17 - k, eighteen,
                         exponent);
}
#endif

// The value's digits rounded to 15, half away from zero, decided on the first
// 18 significant digits (correctly rounded).
Fifteen fifteenDigits(double magnitude) {
  std::uint64_t eighteen = 0;
  int exponent = 0;
#ifdef __SIZEOF_INT128__
  if (eighteenDigitsExactly(magnitude, eighteen, exponent) ||
      eighteenDigitsOfLargeMagnitude(magnitude, eighteen, exponent) ||
      eighteenDigitsOfSmallMagnitude(magnitude, eighteen, exponent)) {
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

// The layout of 15 rounded digits: fixed or scientific, trailing zeros
// dropped.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline char*
layOut(char* out, bool negative, Fifteen fifteen, char decimalSeparator) {
  // 2. 15 significant digits as text from the left (16 places less the zero
  //    that leads), made and laid out in registers, then stored whole: only
  //    stores, nothing read back, and never past kMaxNumberTextSize. Of
  //    those, `count` without the zeros that end them.
  const SixteenCharacters text =
      SixteenCharacters{eightDigitText(static_cast<std::uint32_t>(fifteen.digits / 100000000)),
                        eightDigitText(static_cast<std::uint32_t>(fifteen.digits % 100000000))}
          .after(1);
  const int count = 15 - text.trailingZeros();

  // At most "-0.000ddddddddddddddd" or "-d.ddd...E-308".
  char* const textEnd = out + kMaxNumberTextSize;
  if (negative) *out++ = '-';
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

}  // namespace

char* writeNumberTo(char* out, double value, char decimalSeparator) {
  // 1. Zero of either sign.
  if (value == 0) {
    *out++ = '0';
    return out;
  }
  return layOut(out, value < 0, fifteenDigits(std::fabs(value)), decimalSeparator);
}

char* writeDigitsTo(char* out, bool negative, std::uint64_t digits, int exponent,
                    char decimalSeparator) {
  return layOut(out, negative, Fifteen{digits, exponent}, decimalSeparator);
}

std::string writeNumber(double value, char decimalSeparator) {
  std::array<char, kMaxNumberTextSize> text;
  return {text.data(), writeNumberTo(text.data(), value, decimalSeparator)};
}

}  // namespace velunor
