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

// The layout of 15 rounded digits: fixed or scientific, trailing zeros
// dropped.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline char* layOut(char* out, bool negative, Fifteen fifteen, char decimalSeparator) {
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
