// The summary of a long text against readNumber on the whole text: the same
// double bit for bit, or the same refusal, however the text is cut into parts.
#include "number/number_summary.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/exceptions.h"
#include "number/number_text.h"
#include "support/bits.h"
#include "support/exact_decimal.h"

namespace velunor {
namespace {

// What readNumber makes of a text: a double's bits, or which refusal.
struct Outcome {
  enum class Kind { Value, NotANumber, Overflow };
  Kind kind;
  std::uint64_t bits = 0;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  switch (outcome.kind) {
    case Outcome::Kind::Value:
      return out << testing::describe(testing::fromBits(outcome.bits));
    case Outcome::Kind::NotANumber:
      return out << "not a number";
    case Outcome::Kind::Overflow:
      return out << "overflow";
  }
  return out;
}

Outcome read(std::string_view text, char separator) {
  try {
    return {Outcome::Kind::Value, testing::bitsOf(readNumber(text, separator))};
  } catch (const EConvertError&) {
    return {Outcome::Kind::NotANumber};
  } catch (const EOverflow&) {
    return {Outcome::Kind::Overflow};
  }
}

std::string zeros(std::size_t count) {
  return std::string(count, '0');
}
std::string nines(std::size_t count) {
  return std::string(count, '9');
}
std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

std::string shortened(const std::string& text) {
  return text.size() <= 60 ? text
                           : text.substr(0, 40) + "... (" + std::to_string(text.size()) + " chars)";
}

// The summary of `text` given in parts cut at `cuts` (increasing offsets).
std::string summarised(NumberSummary& summary, const std::string& text,
                       const std::vector<std::size_t>& cuts) {
  summary.clear();
  std::size_t start = 0;
  for (const std::size_t cut : cuts) {
    summary.append(std::string_view(text).substr(start, cut - start));
    start = cut;
  }
  summary.append(std::string_view(text).substr(start));
  return std::string(summary.text());
}

// The summary reads as the whole text does: given whole, a character at a
// time, cut in two at every place (short texts) and in random parts.
Outcome expectSameAsWhole(const std::string& text, char separator, std::mt19937_64& random) {
  SCOPED_TRACE("text " + shortened(text));
  const Outcome whole = read(text, separator);
  NumberSummary summary(separator);
  std::vector<std::vector<std::size_t>> ways = {{}};
  if (text.size() <= 200) {
    std::vector<std::size_t> each;
    for (std::size_t k = 1; k < text.size(); ++k) {
      each.push_back(k);
      ways.push_back({k});
    }
    ways.push_back(each);
  }
  for (int n = 0; n < 3; ++n) {
    std::vector<std::size_t> cuts;
    for (std::size_t at = 0; text.size() > 1;) {
      at += 1 + static_cast<std::size_t>(random() % (text.size() / 4 + 1));
      if (at >= text.size()) break;
      cuts.push_back(at);
    }
    ways.push_back(cuts);
  }
  for (const std::vector<std::size_t>& cuts : ways) {
    const std::string shortText = summarised(summary, text, cuts);
    SCOPED_TRACE("in " + std::to_string(cuts.size() + 1) + " parts, summary " +
                 shortened(shortText));
    EXPECT_LE(shortText.size(), NumberSummary::kKeptDigits + 16);
    if (text.empty()) {
      EXPECT_EQ("", shortText);  // an empty line stays one
      continue;
    }
    EXPECT_FALSE(shortText.empty());
    EXPECT_EQ(whole, read(shortText, separator));
  }
  return whole;
}

// The exact decimal text of the midpoint between a double and the next one up.
std::string midpointText(double d) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  const testing::ExactDecimal exact = testing::exactDecimal(2 * m + 1, e - 1);
  return testing::withPoint(exact.digits, exact.fractionDigits);
}

// A text whose last digit is not 0 with that digit one less: the nines
// after it then make a number a little below the text's.
std::string lastDigitLess(std::string text) {
  EXPECT_TRUE(text.back() >= '1' && text.back() <= '9') << text;
  text.back() = static_cast<char>(text.back() - 1);
  return text;
}

// The decimal digits of 2^16384 - 2^16319, beyond which a value is not a number.
const std::string& extendedLimit() {
  static const std::string digits =
      testing::minus(testing::powerOfTwo(16384), testing::powerOfTwo(16319));
  return digits;
}

TEST(NumberSummary, ReadsAsTheWholeTextOnItsHardCases) {
  constexpr std::size_t kept = NumberSummary::kKeptDigits;
  const std::string limit = extendedLimit();
  const std::string tie = "9007199254740993";   // 2^53 + 1: halfway between 2^53 and 2^53 + 2
  const std::string tinyTie = midpointText(0);  // half the smallest subnormal
  const std::string maxTie = midpointText(std::numeric_limits<double>::max());  // 2^1024 - 2^970
  const std::string oneTie = midpointText(1);                                   // 1 + 2^-53
  const std::string limitLess = lastDigitLess(limit);  // the limit minus one
  const std::vector<std::string> cases = {
      // The form.
      "",              // empty: no input, and the summary empty too
      " ",             // blanks alone
      blanks(100000),  // many of them
      "+",
      "-",  // a sign alone
      "+ 1",
      "- 0",  // a blank after the sign
      ".",
      "-.",
      "  .  ",  // the separator alone: a zero
      "e5",
      ".e5",
      "-e",  // an exponent with no mantissa, or the separator alone
      "1e",
      "1E+",
      "1e- ",  // a marker without digits counts as 0
      "1 e5",
      "1e 5",  // a blank before the exponent, or after its marker
      "1e+-5",
      "1ee5",  // two signs, two markers
      "1.2.3",
      ".1.",  // a second separator
      "1,5",
      "\t1",
      "1\t",  // another character, a tab
      "1\r",
      "1\n",
      std::string("1\0", 2),  // a carriage return, a newline, a NUL
      "--1",
      "+-1",
      "1-",            // two signs, a sign after
      "  -12.5e+3  ",  // blanks at either end
      blanks(100000) + "1.5" + blanks(100000),
      // The exponent's digits are read while it is below 500.
      "1e499",
      "1e500",
      "1e-499",
      "1e-500",
      "1e5000",  // 500, then a digit left over: not a number
      "1e-5000",
      "1e4999",
      "1e49999",
      "1e" + zeros(100000) + "5",  // leading zeros of an exponent are read on
      "0.1e501",
      "10e-501",
      // Long runs of zeros, leading and trailing.
      zeros(200000),                         // zero
      "-" + zeros(200000) + "." + zeros(5),  // minus zero
      zeros(200000) + "1.5",                 // leading zeros
      "0." + zeros(200000) + "1",            // far below the smallest subnormal
      "0." + zeros(320) + "1",
      "0." + zeros(323) + "25",
      "0." + zeros(323) + "24",  // subnormal
      "1" + zeros(308),
      "1" + zeros(309),                  // 1e308, 1e309 (overflow)
      "1" + zeros(200000) + "e-200000",  // exactly 1, from far out
      "1" + zeros(200000) + "." + zeros(200000) + "e-200000",
      zeros(200000) + "." + zeros(200000) + "1e200001",
      "1" + zeros(200000),         // 1e200000: not a number
      "1." + zeros(200000) + "1",  // a nonzero digit far past the kept ones
      // Around the kept digits: the last one kept, the first past them.
      "1." + zeros(kept - 2) + "1",
      "1." + zeros(kept - 1) + "1",
      "1." + zeros(kept) + "1",
      "1" + zeros(kept - 2) + "1",
      "1" + zeros(kept - 1) + "1",
      // Halfway between two doubles: to even; a little above goes up, a
      // little below down, however far out the difference is.
      tie,
      tie + zeros(kept + 10),
      tie + zeros(kept + 10) + "1",
      tie + zeros(790) + "1",
      tie.substr(0, 15) + "2" + nines(kept + 10),
      tie + "e-5",
      "0." + tie + "e17",
      oneTie,
      oneTie + zeros(kept) + "1",
      lastDigitLess(oneTie) + nines(kept),
      tinyTie,
      tinyTie + "1",
      tinyTie + zeros(kept) + "1",
      lastDigitLess(tinyTie) + nines(kept),
      maxTie,
      maxTie.substr(0, 305) + "." + maxTie.substr(305),
      testing::minus(maxTie, "1") + nines(kept),  // just below: the largest double
      // The extended format's limit, decided on all its 4933 digits.
      limit,
      limitLess,
      limitLess + nines(kept + 100),
      limit + zeros(kept) + "1",
      "0." + limit + "e4933",
      "0." + limitLess + "e4933",
      limit.substr(0, 40) + "e4893",
      "1" + zeros(4932),
      "1" + zeros(4933),
      // Not a number far out.
      "1" + zeros(200000) + "x",
      "1." + zeros(200000) + " 1",
      "1" + zeros(200000) + "e" + zeros(9999) + "5 x",
      zeros(200000) + "..",
  };
  std::mt19937_64 random(20270104);
  for (const std::string& text : cases) expectSameAsWhole(text, '.', random);
  // The separator in force: a comma; the point is then another character.
  for (const char* text : {"1,5", "-,5e3", "1.5", ",", "1,5,", " 2,50 "}) {
    expectSameAsWhole(text, ',', random);
  }
  expectSameAsWhole("0," + zeros(300) + "1" + zeros(kept) + "7e300", ',', random);
  // Fixed fault: a text refused was summarised as "x", which with "x" for
  // the separator reads as a zero.
  for (const char separator : {'x', 'a', '/', '~'}) {
    for (const std::string& text : {std::string("1") + separator + "2" + separator,
                                    std::string(" "), std::string("+"), std::string("1e5000")}) {
      expectSameAsWhole(text, separator, random);
    }
  }
}

// Random texts of the accepted form and a little beside it: long runs of
// zeros across the kept digits, exponents of every length, blanks, a
// character out of place.
TEST(NumberSummary, ReadsAsTheWholeTextOnRandomTexts) {
  std::mt19937_64 random(20270105);
  const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const auto digitRun = [&](std::size_t length) {
    std::string digits;
    for (std::size_t k = 0; k < length; ++k) {
      // Mostly zeros in long runs, so that nonzero digits land on every side
      // of the kept ones.
      digits.push_back(length > 40 && pick(50) != 0 ? '0' : static_cast<char>('0' + pick(10)));
    }
    return digits;
  };
  const auto runLength = [&]() -> std::size_t {
    switch (pick(4)) {
      case 0:
        return 0;
      case 1:
        return 1 + pick(20);
      case 2:
        return 700 + pick(200);
      default:
        return NumberSummary::kKeptDigits - 100 + pick(300);
    }
  };
  int kinds[3] = {0, 0, 0};  // values, not numbers, overflows
  for (int round = 0; round < 1500; ++round) {
    std::string text = blanks(pick(3));
    if (pick(3) == 0) text.push_back(pick(2) == 0 ? '-' : '+');
    text += digitRun(runLength());
    if (pick(2) == 0) text += "." + digitRun(runLength());
    if (pick(2) == 0) {
      text.push_back(pick(2) == 0 ? 'e' : 'E');
      if (pick(2) == 0) text.push_back(pick(2) == 0 ? '-' : '+');
      text += zeros(pick(3) == 0 ? pick(10) : 0) + std::to_string(pick(6000));
    }
    text += blanks(pick(3));
    if (pick(8) == 0 && !text.empty()) {  // one character out of place
      text[pick(text.size())] = "x.e- 1"[pick(6)];
    }
    ++kinds[static_cast<int>(expectSameAsWhole(text, '.', random).kind)];
    if (::testing::Test::HasFailure()) break;  // one failure tells it
  }
  // The texts reach every outcome, each often.
  for (const int count : kinds) EXPECT_GE(count, 150);
}

// A summary keeps its few thousand characters whatever the text's length.
TEST(NumberSummary, ItsTextIsShortWhateverTheLine) {
  NumberSummary summary('.');
  const std::string block(1 << 16, '7');
  for (int k = 0; k < 200; ++k) summary.append(block);  // 13 million digits
  const std::string_view text = summary.text();
  EXPECT_LE(text.size(), NumberSummary::kKeptDigits + 16);
  EXPECT_EQ(Outcome{Outcome::Kind::NotANumber}, read(text, '.'));  // 7.7e13107199
  summary.clear();
  summary.append("0.");
  for (int k = 0; k < 200; ++k) summary.append(block);
  summary.append("e-1");
  EXPECT_SAME_DOUBLE(0.077777777777777779, readNumber(summary.text(), '.'));
}

}  // namespace
}  // namespace velunor
