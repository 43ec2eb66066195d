// Fuzz target: writeNumber's whole text against a reference, and
// writeShortestNumber's text against std::to_chars' shortest and read back by
// readNumber.
//
// Input: byte 0 chooses the separator (bit 0: "." or ",") and how the double
// is made (bit 1): from the next eight bytes as its bits, or from the rest as
// a decimal text through strtod, which reaches values near a rounding tie
// far more often than random bits do.
//
// The reference writes 18 significant digits with printf("%.17e") (exact
// and correctly rounded in glibc), rounds that digit string half away from
// zero at the 15th digit by hand, drops trailing zeros and places the digits:
// with the value 0.d1d2... x 10^E, fixed notation for E from -3 to 15,
// scientific ("d.dddE-7") beyond.
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/exceptions.h"
#include "fuzz_check.h"
#include "number/number_text.h"

namespace {

std::uint64_t bits(double value) {
  std::uint64_t b = 0;
  std::memcpy(&b, &value, sizeof b);
  return b;
}

std::string describe(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g (0x%016llX)", value,
                static_cast<unsigned long long>(bits(value)));
  return text;
}

locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

std::string referenceWrite(double value, char separator) {
  if (value == 0) return "0";
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.17e", std::fabs(value));
  // "d.ddddddddddddddddde-XX", whatever radix character the locale prints.
  std::string digits;
  const char* p = printed;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits += *p;
  }
  int exponent = std::atoi(p + 1);  // of the first digit
  FUZZ_CHECK(digits.size() == 18, std::string("printf gave ") + printed);

  // Half away from zero at the 15th digit: digits 16 to 18 decide.
  const bool up = digits.compare(15, 3, "500") >= 0;
  digits.resize(15);
  if (up) {
    std::size_t k = digits.size();
    while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
    if (k == 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[k - 1];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  const std::string sign = value < 0 ? "-" : "";
  const int e = exponent + 1;  // value = 0.d1d2... x 10^e
  if (e < -3 || e > 15) {
    std::string text = sign + digits.substr(0, 1);
    if (digits.size() > 1) text += separator + digits.substr(1);
    return text + "E" + std::to_string(exponent);
  }
  if (e <= 0)
    return sign + "0" + separator + std::string(static_cast<std::size_t>(-e), '0') + digits;
  const auto wholeDigits = static_cast<std::size_t>(e);
  if (digits.size() <= wholeDigits)
    return sign + digits + std::string(wholeDigits - digits.size(), '0');
  return sign + digits.substr(0, wholeDigits) + separator + digits.substr(wholeDigits);
}

// The significant digits of a text: those of its mantissa, without the
// zeros that lead or trail.
std::size_t significantDigits(const std::string& text) {
  std::string digits;
  for (const char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c >= '0' && c <= '9') digits += c;
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  return digits.find_last_not_of('0') - first + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separator = (data[0] & 1) != 0 ? ',' : '.';
  double value = 0;
  if ((data[0] & 2) != 0) {
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    value = strtod_l(text.c_str(), nullptr, cLocale());
  } else {
    std::uint64_t b = 0;
    std::memcpy(&b, data + 1, std::min<std::size_t>(size - 1, sizeof b));
    std::memcpy(&value, &b, sizeof value);
  }
  if (!std::isfinite(value)) return 0;  // a page never writes these

  const std::string written = velunor::writeNumber(value, separator);
  const std::string expected = referenceWrite(value, separator);
  FUZZ_CHECK(written == expected, "writeNumber(" + describe(value) + ", '" + separator +
                                      "') is \"" + written + "\", expected \"" + expected + "\"");

  const std::string shortest = velunor::writeShortestNumber(value, separator);
  // The library's shortest text, character for character.
  char library[64];
  char* const libraryEnd = std::to_chars(library, library + sizeof library, value).ptr;
  std::replace(library, libraryEnd, '.', separator);
  FUZZ_CHECK(shortest == std::string(library, libraryEnd),
             "writeShortestNumber(" + describe(value) + ", '" + separator + "') is \"" + shortest +
                 "\", the library writes \"" + std::string(library, libraryEnd) + "\"");
  double back = 0;
  try {
    back = velunor::readNumber(shortest, separator);
  } catch (const velunor::Exception& e) {
    FUZZ_CHECK(false, "writeShortestNumber(" + describe(value) + ") is \"" + shortest +
                          "\", which does not read back: " + e.what());
  }
  FUZZ_CHECK(bits(back) == bits(value), "writeShortestNumber(" + describe(value) + ") is \"" +
                                            shortest + "\", which reads back as " + describe(back));
  // No text with one significant digit fewer reads back: the nearest such
  // text, printf's correctly rounded one, does not. A whole number of 2^53
  // and more written out in full is exempt: its digits are the exact
  // integer's, chosen because they take fewer characters than the exponent
  // form ("123456789012345683968" against "1.2345678901234568e+20").
  const bool wholeNumberInFull =
      shortest.find_first_of(std::string("eE") + separator) == std::string::npos &&
      std::fabs(value) >= 0x1p53;
  const std::size_t count = significantDigits(shortest);
  if (count >= 2 && !wholeNumberInFull) {
    char fewer[64];
    std::snprintf(fewer, sizeof fewer, "%.*e", static_cast<int>(count) - 2, value);
    const double fewerBack = strtod_l(fewer, nullptr, cLocale());
    FUZZ_CHECK(bits(fewerBack) != bits(value), "writeShortestNumber(" + describe(value) +
                                                   ") is \"" + shortest + "\", but \"" + fewer +
                                                   "\" reads back too");
  }
  return 0;
}
