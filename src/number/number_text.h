// Numbers as the user reads and writes them: the accepted input form and the
// 15-digit general format, with the decimal separator in force.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/exact_conversion.h"
#include "core/exceptions.h"

namespace velunor {

// A text that is not a number, or a number beyond the extended format's range:
// what readNumber throws besides EOverflow.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Whether `c` can be the decimal separator: a character the number grammar
// gives no other meaning to, so that every text reads one way. Digits, "+",
// "-", "e", "E", the blank, control characters (tab, newline, ...) and bytes
// of 0x80 and above cannot.
bool isUsableDecimalSeparator(char c);

// The separator a locale's decimal point gives: the point itself when it is
// one usable character, "." otherwise (none, several bytes, or ambiguous).
char decimalSeparatorFrom(std::string_view localePoint);

// Reads a number: blanks (spaces only), a sign, digits with at most one
// decimal separator, an optional exponent whose digits stop being read once it
// reaches 500, blanks, and nothing else. Linear in the text's length.
// Throws EConvertError for a text that is not of that form or whose value lies
// beyond the extended format's range (about 1.19e4932), and EOverflow for a
// value that is inside that range but beyond the largest double. A value too
// small for a double becomes subnormal or zero.
double readNumber(std::string_view text, char decimalSeparator);

// The same text as an exact decimal number, for the correctly rounded
// conversion: the same form, but every digit of the exponent read (its
// magnitude held at 10^8), and no range: nothing is rounded. Throws
// EConvertError for a text not of the form.
DecimalNumber readDecimalNumber(std::string_view text, char decimalSeparator);

// 15 significant digits, half away from zero; fixed notation for decimal
// exponents from -3 to 15 (0.d1d2... x 10^E), scientific ("1.5E-7") beyond.
std::string writeNumber(double value, char decimalSeparator);

// The shortest text that readNumber turns back into the very same double,
// as std::to_chars writes it: of several shortest digit strings the one
// nearest the double, in fixed or scientific ("1e+15") notation, whichever
// is shorter (fixed when both are as long).
std::string writeShortestNumber(double value, char decimalSeparator);

// Room enough for any text of writeNumber ("-0.000ddddddddddddddd",
// "-d.ddd...E-308") or writeShortestNumber ("-2.2250738585072014e-308").
inline constexpr std::size_t kMaxNumberTextSize = 32;

// The same two texts written at `out`, which has room for kMaxNumberTextSize
// characters, without a string of their own; each returns the text's end.
// Both may use all of that room past the text's end.
char* writeNumberTo(char* out, double value, char decimalSeparator);
char* writeShortestNumberTo(char* out, double value, char decimalSeparator);

// The text writeNumberTo makes of 15 digits already rounded: `digits` from
// 10^14 to 10^15 - 1, the first of them at 10^exponent, with a "-" when
// `negative`.
char* writeDigitsTo(char* out, bool negative, std::uint64_t digits, int exponent,
                    char decimalSeparator);

}  // namespace velunor
