// The summary of a number's text: the form checked by a state for each step
// of readNumber's scan, the digits counted and the significant ones kept.
#include "number/number_summary.h"

#include <algorithm>
#include <charconv>

namespace velunor {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// What readNumber refuses as not a number whatever the separator (no
// separator can be an "e"), standing for any such text.
constexpr std::string_view kNotANumber = "e";

// A value 0.d1d2... x 10^E with E beyond 4999 lies far beyond the extended
// format's range (about 1.19e4932), one below -4999 far below half the
// smallest double (about 2.5e-324): the first is not a number, the second
// zero, whatever its digits. Between, E is written as readNumber reads an
// exponent (its digits are read while it is below 500: 4999 is the largest
// that reads whole).
constexpr std::int64_t kLargestWrittenExponent = 4999;

}  // namespace

NumberSummary::NumberSummary(char decimalSeparator) : separator_(decimalSeparator) {
  digits_.reserve(kKeptDigits);
  text_.reserve(kKeptDigits + 16);  // sign, "0.", the final 1, "e-4999"
}

void NumberSummary::clear() {
  state_ = State::Leading;
  empty_ = true;
  negative_ = false;
  digitsSeen_ = 0;
  separatorSeen_ = false;
  integerDigits_ = 0;
  seenNonzero_ = false;
  firstNonzero_ = 0;
  digits_.clear();
  pendingZeros_ = 0;
  moreNonzero_ = false;
  exponentNegative_ = false;
  exponent_ = 0;
}

void NumberSummary::takeDigit(char c) {
  const std::uint64_t index = digitsSeen_++;
  if (c == '0') {
    if (seenNonzero_) ++pendingZeros_;  // kept only if a nonzero digit follows
    return;
  }
  if (!seenNonzero_) {
    seenNonzero_ = true;
    firstNonzero_ = index;
  }
  if (moreNonzero_) return;
  if (digits_.size() + pendingZeros_ + 1 > kKeptDigits) {
    // Past the kept digits: the zeros before it fill them up, so that the 1
    // standing for it comes after every kept digit, as it does.
    digits_.append(kKeptDigits - digits_.size(), '0');
    pendingZeros_ = 0;
    moreNonzero_ = true;
    return;
  }
  digits_.append(static_cast<std::size_t>(pendingZeros_), '0');
  pendingZeros_ = 0;
  digits_.push_back(c);
}

void NumberSummary::append(std::string_view part) {
  if (!part.empty()) empty_ = false;
  const char* p = part.data();
  const char* const end = p + part.size();
  for (; p != end; ++p) {
    const char c = *p;
    switch (state_) {
      case State::Leading:  // readNumber's step 1: blanks; then an optional sign
        if (c == ' ') break;
        if (c == '+' || c == '-') {
          negative_ = c == '-';
          state_ = State::Signed;
          break;
        }
        [[fallthrough]];
      case State::Signed:  // step 3: a digit or the separator must come first
        if (isDigit(c)) {
          state_ = State::Integer;
          takeDigit(c);
        } else if (c == separator_) {
          separatorSeen_ = true;
          state_ = State::Fraction;
        } else {
          state_ = State::Invalid;
        }
        break;
      case State::Integer:
      case State::Fraction:
        if (isDigit(c)) {
          // Past the kept digits a run of digits is only counted, and a run
          // of zeros, the long lines' usual stuff, counted at once anywhere.
          if (moreNonzero_ || c == '0') {
            const char* const run = moreNonzero_
                                        ? std::find_if(p, end, [](char d) { return !isDigit(d); })
                                        : std::find_if(p, end, [](char d) { return d != '0'; });
            const auto count = static_cast<std::uint64_t>(run - p);
            if (seenNonzero_ && !moreNonzero_) pendingZeros_ += count;
            digitsSeen_ += count;
            p = run - 1;
          } else {
            takeDigit(c);
          }
        } else if (c == separator_ && state_ == State::Integer) {
          separatorSeen_ = true;
          integerDigits_ = digitsSeen_;
          state_ = State::Fraction;
        } else if (c == 'e' || c == 'E') {
          state_ = State::ExponentMark;
        } else if (c == ' ') {
          state_ = State::Trailing;
        } else {
          state_ = State::Invalid;
        }
        break;
      case State::ExponentMark:  // step 4: an optional sign, then digits
        if (c == '+' || c == '-') {
          exponentNegative_ = c == '-';
          state_ = State::ExponentSign;
          break;
        }
        [[fallthrough]];
      case State::ExponentSign:
      case State::ExponentDigits:
        if (isDigit(c)) {
          // Once the exponent reaches 500 a digit is no longer read, and a
          // digit left over is not a number.
          if (exponent_ >= 500) {
            state_ = State::Invalid;
          } else {
            exponent_ = exponent_ * 10 + (c - '0');
            state_ = State::ExponentDigits;
          }
        } else if (c == ' ') {
          state_ = State::Trailing;
        } else {
          state_ = State::Invalid;
        }
        break;
      case State::Trailing:  // step 5: blanks, then the end
        if (c != ' ') state_ = State::Invalid;
        break;
      case State::Invalid:
        return;
    }
  }
}

std::string_view NumberSummary::text() {
  text_.clear();
  if (empty_) return text_;
  // 1. Blanks alone, a sign alone, or anything out of the form.
  if (state_ == State::Leading || state_ == State::Signed || state_ == State::Invalid) {
    return kNotANumber;
  }
  if (negative_) text_.push_back('-');
  // 2. No nonzero digit: a zero, with the sign.
  if (!seenNonzero_) {
    text_.push_back('0');
    return text_;
  }
  // 3. The value is 0.d1d2... x 10^E, the first significant digit at
  //    10^(E-1): E counts the integer digits from it (negative when it stands
  //    after the separator), plus the exponent.
  const std::uint64_t integerDigits = separatorSeen_ ? integerDigits_ : digitsSeen_;
  const std::int64_t position = integerDigits >= firstNonzero_
                                    ? static_cast<std::int64_t>(integerDigits - firstNonzero_)
                                    : -static_cast<std::int64_t>(firstNonzero_ - integerDigits);
  const std::int64_t exponent = position + (exponentNegative_ ? -exponent_ : exponent_);
  if (exponent > kLargestWrittenExponent) return kNotANumber;
  if (exponent < -kLargestWrittenExponent) {
    text_.push_back('0');
    return text_;
  }
  // 4. "0.d1d2...[1]eE", a final 1 standing for the nonzero digits past the
  //    kept ones.
  text_.push_back('0');
  text_.push_back(separator_);
  text_.append(digits_);
  if (moreNonzero_) text_.push_back('1');
  text_.push_back('e');
  char exponentText[8];
  const auto written = std::to_chars(exponentText, exponentText + sizeof exponentText, exponent);
  text_.append(exponentText, written.ptr);
  return text_;
}

}  // namespace velunor
