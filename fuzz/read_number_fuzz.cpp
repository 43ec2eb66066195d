// Fuzz target: readNumber against a reference of its own, and the summary of
// a long line (NumberSummary) against readNumber on the whole text.
//
// Input: the first byte proposes the decimal separator (taken when it is a
// usable one, "." otherwise), the rest is the text. The reference decides the
// grammar with a parser of its own, then asks the C library, in the C locale,
// for the value: strtod on a normalised text ("-ddd.ddde-N"), which glibc rounds
// correctly at any length, gives the double bit for bit (zero's sign
// included) or overflow; strtold gives the line between overflow and "not a
// number", since the extended format overflows exactly from its limit
// 2^16384 - 2^16319 on (the tie rounds up to 2^16384, which it cannot hold).
#include <locale.h>

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/exceptions.h"
#include "fuzz_check.h"
#include "number/number_summary.h"
#include "number/number_text.h"

namespace {

// The characters that may separate the integer digits from the fraction: any
// printable ASCII character the grammar does not use elsewhere.
bool referenceUsableSeparator(unsigned char c) {
  if (c <= ' ' || c > '~') return false;
  if (c >= '0' && c <= '9') return false;
  return std::strchr("+-eE", c) == nullptr;
}

struct ReferenceNumber {
  bool negative = false;
  std::string integerDigits;
  std::string fractionDigits;
  long exponent = 0;  // as read: at most four digits
};

// The grammar, written as a walk over the text with explicit states.
std::optional<ReferenceNumber> referenceParse(std::string_view text, char separator) {
  ReferenceNumber number;
  std::size_t at = 0;
  const auto more = [&] { return at < text.size(); };
  const auto peek = [&] { return text[at]; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };

  while (more() && peek() == ' ') ++at;
  if (more() && (peek() == '-' || peek() == '+')) {
    number.negative = peek() == '-';
    ++at;
  }
  bool sawSeparator = false;
  while (more() && digit(peek())) number.integerDigits += text[at++];
  if (more() && peek() == separator) {
    sawSeparator = true;
    ++at;
    while (more() && digit(peek())) number.fractionDigits += text[at++];
  }
  if (!sawSeparator && number.integerDigits.empty() && number.fractionDigits.empty()) {
    return std::nullopt;
  }
  if (more() && (peek() == 'e' || peek() == 'E')) {
    ++at;
    bool exponentNegative = false;
    if (more() && (peek() == '-' || peek() == '+')) {
      exponentNegative = peek() == '-';
      ++at;
    }
    long magnitude = 0;
    // Digits are taken one by one until the exponent has reached 500; a
    // further digit stays in the text, and nothing but blanks may follow.
    while (more() && digit(peek())) {
      if (magnitude >= 500) break;
      magnitude = magnitude * 10 + (peek() - '0');
      ++at;
    }
    number.exponent = exponentNegative ? -magnitude : magnitude;
  }
  while (more() && peek() == ' ') ++at;
  if (more()) return std::nullopt;
  return number;
}

locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

enum class Outcome { Value, Overflow, NotANumber };

struct Expected {
  Outcome outcome;
  double value = 0;
};

Expected referenceRead(const ReferenceNumber& number) {
  const std::string normalised = std::string(number.negative ? "-" : "") +
                                 (number.integerDigits.empty() ? "0" : number.integerDigits) + "." +
                                 (number.fractionDigits.empty() ? "0" : number.fractionDigits) +
                                 "e" + std::to_string(number.exponent);
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
  errno = 0;
  const long double extended = strtold_l(normalised.c_str(), nullptr, cLocale());
  if (std::isinf(extended)) return {Outcome::NotANumber};
#elif LDBL_MANT_DIG == 113 && LDBL_MAX_EXP == 16384
  // The 128-bit format (AArch64): the extended format's exponent range with a
  // longer significand, so the limit is exact in it. Read toward zero, the
  // value reaches the limit exactly when the text's value does.
  const long double limit = std::ldexp(2.0L - std::ldexp(1.0L, -64), 16383);
  const int rounding = std::fegetround();
  std::fesetround(FE_TOWARDZERO);
  errno = 0;
  const long double towardZero = strtold_l(normalised.c_str(), nullptr, cLocale());
  std::fesetround(rounding);
  if (std::fabs(towardZero) >= limit) return {Outcome::NotANumber};
#endif
  errno = 0;
  const double value = strtod_l(normalised.c_str(), nullptr, cLocale());
  if (std::isinf(value)) return {Outcome::Overflow};
  return {Outcome::Value, value};
}

std::uint64_t bits(double value) {
  std::uint64_t b = 0;
  std::memcpy(&b, &value, sizeof b);
  return b;
}

std::string describe(std::string_view text, char separator) {
  std::string shown = "separator '" + std::string(1, separator) + "', text \"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      shown += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return shown + "\"";
}

std::string describeDouble(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g (0x%016llX)", value,
                static_cast<unsigned long long>(bits(value)));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned char proposed = data[0];
  const bool usable = velunor::isUsableDecimalSeparator(static_cast<char>(proposed));
  FUZZ_CHECK(usable == referenceUsableSeparator(proposed), "isUsableDecimalSeparator(0x" +
                                                               std::to_string(proposed) + ") is " +
                                                               (usable ? "true" : "false"));
  const char separator = referenceUsableSeparator(proposed) ? static_cast<char>(proposed) : '.';
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  Outcome outcome = Outcome::Value;
  double value = 0;
  try {
    value = velunor::readNumber(text, separator);
  } catch (const velunor::EConvertError&) {
    outcome = Outcome::NotANumber;
  } catch (const velunor::EOverflow&) {
    outcome = Outcome::Overflow;
  }

  const std::optional<ReferenceNumber> parsed = referenceParse(text, separator);
  const Expected expected = parsed ? referenceRead(*parsed) : Expected{Outcome::NotANumber};
  const auto name = [](Outcome o) {
    return o == Outcome::Value ? "a value" : o == Outcome::Overflow ? "EOverflow" : "not a number";
  };
  FUZZ_CHECK(outcome == expected.outcome,
             describe(text, separator) + ": read as " + name(outcome) +
                 (outcome == Outcome::Value ? " " + describeDouble(value) : "") + ", expected " +
                 name(expected.outcome));
  if (outcome == Outcome::Value) {
    FUZZ_CHECK(bits(value) == bits(expected.value), describe(text, separator) + ": read as " +
                                                        describeDouble(value) + ", expected " +
                                                        describeDouble(expected.value));
  }

  // The summary of a long line, given the text in parts of 1 to 8 bytes (as
  // the separator byte says), reads as the whole text does.
  velunor::NumberSummary summary(separator);
  const std::size_t part = proposed % 8 + 1;
  for (std::size_t at = 0; at < text.size(); at += part) {
    summary.append(std::string_view(text).substr(at, part));
  }
  const std::string shortText(summary.text());
  FUZZ_CHECK(shortText.empty() == text.empty(),
             describe(text, separator) + ": summary \"" + shortText + "\"");
  if (!text.empty()) {
    Outcome summarised = Outcome::Value;
    double summaryValue = 0;
    try {
      summaryValue = velunor::readNumber(shortText, separator);
    } catch (const velunor::EConvertError&) {
      summarised = Outcome::NotANumber;
    } catch (const velunor::EOverflow&) {
      summarised = Outcome::Overflow;
    }
    FUZZ_CHECK(summarised == outcome && bits(summaryValue) == bits(value),
               describe(text, separator) + ": its summary \"" + shortText + "\" read as " +
                   name(summarised) + " " + describeDouble(summaryValue) + ", the text as " +
                   name(outcome) + " " + describeDouble(value));
  }
  return 0;
}
