// A number's text of any length, read part by part in bounded memory: what
// decides readNumber's answer (the text's form, its sign, where the
// separator stands, the exponent, the first significant digits and whether
// any nonzero digit follows them), kept as a short text that readNumber
// reads to exactly the same result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velunor {

class NumberSummary {
 public:
  // readNumber decides a double's rounding on the first 800 significant
  // digits and whether any nonzero digit follows, and the extended format's
  // limit (2^16384 - 2^16319, 4933 digits) on as many as the limit has: the
  // summary keeps more than either.
  static constexpr std::size_t kKeptDigits = 5000;

  explicit NumberSummary(char decimalSeparator);

  // Starts on a new text, empty so far.
  void clear();
  // The text goes on with `part`. Constant memory, whatever the parts add
  // up to; nothing is allocated after construction.
  void append(std::string_view part);
  // The text so far in short: empty for an empty text; otherwise one of at
  // most about kKeptDigits characters that readNumber, with the same
  // separator, reads to the very same double, or refuses as it refuses the
  // whole text (EConvertError or EOverflow; the error's message quotes the
  // short text, not the whole). Valid until the next call.
  std::string_view text();

 private:
  enum class State {
    Leading,         // blanks before the number
    Signed,          // after the sign
    Integer,         // in the integer digits
    Fraction,        // after the separator
    ExponentMark,    // after "e" or "E"
    ExponentSign,    // after the exponent's sign
    ExponentDigits,  // in the exponent's digits
    Trailing,        // blanks after the number
    Invalid,         // not a number, whatever follows
  };

  void takeDigit(char c);

  char separator_;
  State state_ = State::Leading;
  bool empty_ = true;
  bool negative_ = false;
  // The mantissa's digits so far (both parts, leading zeros counted), and
  // how many of them stand before the separator once it is seen.
  std::uint64_t digitsSeen_ = 0;
  bool separatorSeen_ = false;
  std::uint64_t integerDigits_ = 0;
  // The significant digits from the first nonzero one: kept up to
  // kKeptDigits, zeros waiting for a nonzero digit after them counted, and
  // whether a nonzero digit came past the kept ones.
  bool seenNonzero_ = false;
  std::uint64_t firstNonzero_ = 0;  // its index among the mantissa's digits
  std::string digits_;
  std::uint64_t pendingZeros_ = 0;
  bool moreNonzero_ = false;
  // The exponent as readNumber reads it: digits only while it is below 500.
  bool exponentNegative_ = false;
  int exponent_ = 0;
  std::string text_;
};

}  // namespace velunor
