#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

#include "core/exceptions.h"
#include "page/number_text.h"
#include "support/bits.h"

namespace velunor {
namespace {

struct ReadCase {
  const char* text;
  char separator;
  double expected;
};

TEST(ReadNumber, AcceptedFormsGiveTheCorrectlyRoundedDouble) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const ReadCase cases[] = {
      {"1", '.', 1},
      {"  12  ", '.', 12},  // blanks at both ends
      {"+5", '.', 5},
      {"-5", '.', -5},
      {"1.5", '.', 1.5},
      {"1,5", ',', 1.5},
      {".", '.', 0},      // the separator alone is zero
      {"-.", '.', -0.0},  // with a sign too
      {",", ',', 0},
      {".5", '.', 0.5},
      {"5.", '.', 5},
      {"5e", '.', 5},  // a marker without digits is exponent 0
      {"5e+", '.', 5},
      {"5E-", '.', 5},
      {"1e3", '.', 1000},
      {"1E3", '.', 1000},
      {"0.1", '.', 0.1},
      {"-0", '.', -0.0},
      {"00012.50", '.', 12.5},
      {"123456789012345678", '.', 123456789012345678.0},
      {"1e-999", '.', 0},  // far below the smallest double: zero
      {"-1e-999", '.', -0.0},
      {"1e-310", '.', 1e-310},  // subnormal
      {"4.9406564584124654e-324", '.', tiny},
      {"2.4703282292062328e-324", '.', tiny},  // just above half the smallest subnormal
      {"2.4703282292062327e-324", '.', 0},     // just below it
      {"1.7976931348623157e308", '.', DBL_MAX},
      {"1.797693134862315807e308", '.', DBL_MAX},  // below the rounding boundary
      {"0.000001e+306", '.', 1e300},
      {"1e0000000000000000000000005", '.', 1e5},  // exponent zeros never reach 500
      {"12345678901234567890123456789e-20", '.', 123456789.01234567890123456789},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" separator " + c.separator);
    EXPECT_SAME_DOUBLE(c.expected, readNumber(c.text, c.separator));
  }
}

// A text readNumber refuses with EConvertError.
struct NotANumberCase {
  const char* text;
  char separator;
};

TEST(ReadNumber, TextsOutsideTheFormAreNotNumbers) {
  const NotANumberCase cases[] = {
      {"", '.'},         {"   ", '.'},                                   // blanks only
      {"+", '.'},        {"-", '.'},     {"abc", '.'},    {"1,5", '.'},  // the other separator
      {"1.5", ','},      {"1.2.3", '.'},                                 // a second separator
      {"1,000", '.'},                                                    // no thousands separator
      {"- 5", '.'},                                                      // a blank after the sign
      {"1 e5", '.'},                                       // a blank before the exponent
      {"1e 5", '.'},                                       // a blank inside the exponent
      {"1 2", '.'},      {"\t1", '.'},                     // a tab is not a blank
      {"1\t", '.'},      {"e5", '.'},    {"1e5000", '.'},  // the exponent stops at 500: the last 0
                                                           // is left over
      {"1e-5000", '.'},                                    // likewise
      {"1e4999", '.'},                                     // beyond the extended range
      {"1.2e4932", '.'}, {"0x10", '.'},  {"inf", '.'},    {"nan", '.'}, {"1e+-5", '.'},
  };
  for (const NotANumberCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" separator " + c.separator);
    EXPECT_THROW(readNumber(c.text, c.separator), EConvertError);
  }
}

TEST(ReadNumber, ValuesBetweenTheDoubleAndTheExtendedLimitsOverflow) {
  const char* cases[] = {
      "1e400",
      "-1e400",
      "1.8e308",
      "1.797693134862315808e308",  // the rounding boundary itself rounds up
      "1.1e4932",                  // just inside the extended range
      "1.18973149535723176502e4932",
      "0.0000001e4939",  // the digits' position counts, not the exponent alone
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(readNumber(text, '.'), EOverflow);
  }
  EXPECT_THROW(readNumber("1.19e4932", '.'), EConvertError);
}

TEST(ReadNumber, AMillionDigitsAreReadInOnePass) {
  const std::string ones(1000000, '1');
  EXPECT_THROW(readNumber(ones, '.'), EConvertError);  // about 1.1e999999
  const std::string fraction = "0." + std::string(999990, '0') + "5";
  EXPECT_SAME_DOUBLE(0.0, readNumber(fraction, '.'));
  // Digits past the 800th still decide the rounding: a tie broken far away.
  const std::string tie = "9007199254740993" + std::string(1000, '0') + "1e-1001";
  EXPECT_SAME_DOUBLE(9007199254740994.0, readNumber(tie, '.'));
  const std::string exactTie = "9007199254740993" + std::string(1000, '0') + "e-1000";
  EXPECT_SAME_DOUBLE(9007199254740992.0, readNumber(exactTie, '.'));
}

TEST(ReadNumber, TheErrorNamesTheText) {
  try {
    readNumber("abc", '.');
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ("'abc' is not a valid floating point value", e.what());
  }
}

}  // namespace
}  // namespace velunor
