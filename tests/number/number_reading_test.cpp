#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

#include "core/exceptions.h"
#include "number/number_text.h"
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

// Texts whose digits make an integer up to 2^53 are read with one division or
// multiplication in double; above 2^53 the integer itself would round first,
// and these texts would come out one unit in the last place off. Expected
// values: correctly rounded doubles worked out with exact rational arithmetic.
TEST(ReadNumber, IntegersAtTheEdgeOfTheDoubleWay) {
  struct EdgeCase {
    const char* text;
    double expected;
  };
  const EdgeCase cases[] = {
      {"900719925474099.2", 0x1.999999999999ap+49},        // 2^53 / 10: the largest integer in
      {"0.9007199254740991", 0x1.cd2b297d889bbp-1},        // (2^53 - 1) / 10^16
      {"9007199254740992e-22", 0x1.e392010175ee6p-21},     // 2^53 / 10^22, the smallest power
      {"900719925474099.5", 0x1.999999999999cp+49},        // (2^53 + 3) / 10: out
      {"90071992547409.93", 0x1.47ae147ae147cp+46},        // (2^53 + 1) / 10^2: out
      {"-0.9007199254740993", -0x1.cd2b297d889bdp-1},      // (2^53 + 1) / 10^16: out
      {"9007199254740995e-22", 0x1.e392010175ee8p-21},     // (2^53 + 3) / 10^22: out
      {"000000900719925474099.5", 0x1.999999999999cp+49},  // leading zeros set aside: out
      {"900719925474099.50000", 0x1.999999999999cp+49},    // trailing zeros set aside: out
      {"18446744073709551617", 0x1p64},  // 2^64 + 1: 20 digits, their integer wrapped to 1
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_SAME_DOUBLE(c.expected, readNumber(c.text, '.'));
  }
}

// Numbers written in full, 16 to 19 significant digits, at the edges of the
// way that rounds them with one extended operation (at most 19 digits after
// leading zeros, a power of ten from -27 to 27) and just past them, and the
// values it must leave to the exact steps: those whose extended result lies
// exactly halfway between two doubles. Expected values: correctly rounded
// doubles worked out with exact rational arithmetic.
TEST(ReadNumber, FullPrecisionTextsAtTheEdgesOfTheExtendedWay) {
  struct FullCase {
    const char* text;
    double expected;
  };
  const FullCase cases[] = {
      {"9007199254740993", 0x1.0000000000000p+53},           // 2^53 + 1, halfway: to even, down
      {"9007199254740995", 0x1.0000000000002p+53},           // 2^53 + 3, halfway: to even, up
      {"4503599627370496.5", 0x1.0000000000000p+52},         // 2^52 + 1/2, halfway after a division
      {"-4503599627370497.5", -0x1.0000000000002p+52},       // 2^52 + 3/2, halfway: up, sign apart
      {"9223372036854775807", 0x1.0000000000000p+63},        // 2^63 - 1
      {"9223372036854775808", 0x1.0000000000000p+63},        // 2^63: the integer's top bit set
      {"9223372036854776832", 0x1.0000000000000p+63},        // 2^63 + 2^10, halfway: down
      {"9223372036854776833", 0x1.0000000000001p+63},        // one above that halfway point: up
      {"9999999999999999999", 0x1.158e460913d00p+63},        // the largest 19-digit integer
      {"18446744073709551615e-1", 0x1.999999999999ap+60},    // 2^64 - 1, 20 digits: exact steps
      {"12345678901234567891", 0x1.56a95319d63e1p+63},       // 20 digits: the exact steps
      {"0009999999999999999999e-3", 0x1.1c37937e08000p+53},  // 19 digits after leading zeros
      {"1234567890123456789e-27", 0x1.535afdf5ae86ep-30},    // the smallest power of the way
      {"1234567890123456789e-28", 0x1.0f7bfe5e2538bp-33},    // one beyond: the exact steps
      {"1000000000000000001e-27", 0x1.12e0be826d695p-30},    // not a double, over 10^27
      {"1234567890123456789e27", 0x1.bae1279c66306p+149},    // the largest power of the way
      {"1234567890123456789e28", 0x1.14ccb8c1bfde4p+153},    // one beyond: the exact steps
      {"9999999999999999999e27", 0x1.c06a5ec5433c6p+152},    // the largest value of the way
      {"1234567890123456789000000", 0x1.056e0f36a6444p+80},  // trailing zeros set aside: 10^6
      {"0.000000001234567890123456789", 0x1.535afdf5ae86ep-30},  // leading zeros aside: 10^-27
      // Halfway between two extended values, 2^64 + 2^11 + 1 goes to the even
      // 2^64 + 2^11, itself halfway between two doubles; the value is above.
      {"3689348814741910733e1", 0x1.0000000000001p+65},
      // Halfway below an extended value that is halfway between two doubles.
      {"3689348814741912371e1", 0x1.0000000000002p+65},
      {"737869762948383785e2", 0x1.000000000000bp+66},  // the same above, times 5^2
      {"737869762948385751e2", 0x1.0000000000016p+66},  // the same below, times 5^2
      // Products and quotients that round onto a point halfway between two
      // doubles, from below and from above; rounding on would go astray.
      {"8763816356679328563e1", 0x1.300e535bf992dp+66},
      {"6882967511605955789e3", 0x1.75205cd447e36p+72},
      {"8898090533090139975e-19", 0x1.c7950d5f4b3b2p-1},
      {"8973884357535378160e-27", 0x1.34571f1fd42a3p-27},  // at the smallest power
  };
  for (const FullCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_SAME_DOUBLE(c.expected, readNumber(c.text, '.'));
    const std::string comma = [&] {
      std::string text = c.text;
      for (char& ch : text) {
        if (ch == '.') ch = ',';
      }
      return text;
    }();
    EXPECT_SAME_DOUBLE(c.expected, readNumber(comma, ','));
  }
}

// On the x87 unit (32-bit x86), C++'s std::from_chars rounded this text to
// 64 bits and then to 53, one unit low: its extended product lands halfway
// between two doubles, so the exact way reads it, and that way must round
// once.
TEST(ReadNumber, FaultTheExactWayRoundedTwiceOnTheX87Unit) {
  EXPECT_SAME_DOUBLE(0x1.526d2202269a7p+106, readNumber("1.072515756381063e32", '.'));
  EXPECT_SAME_DOUBLE(-0x1.526d2202269a7p+106,
                     readNumber("-107251575638106300000000000000000", '.'));
}

// A text readNumber refuses with EConvertError.
struct NotANumberCase {
  const char* text;
  char separator;
};

TEST(ReadNumber, TextsOutsideTheFormAreNotNumbers) {
  const NotANumberCase cases[] = {
      {"", '.'},
      {"   ", '.'},  // blanks only
      {"+", '.'},
      {"-", '.'},
      {"abc", '.'},
      {"1,5", '.'},  // the other separator
      {"1.5", ','},
      {"1.2.3", '.'},  // a second separator
      {"1,000", '.'},  // no thousands separator
      {"- 5", '.'},    // a blank after the sign
      {"1 e5", '.'},   // a blank before the exponent
      {"1e 5", '.'},   // a blank inside the exponent
      {"1 2", '.'},
      {"\t1", '.'},  // a tab is not a blank
      {"1\t", '.'},
      {"e5", '.'},
      {"1e5000", '.'},   // the exponent stops at 500: the last 0
                         // is left over
      {"1e-5000", '.'},  // likewise
      {"1e4999", '.'},   // beyond the extended range
      {"1.2e4932", '.'},
      {"0x10", '.'},
      {"inf", '.'},
      {"nan", '.'},
      {"1e+-5", '.'},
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

// The error names the text; a long one only by its first 64 bytes, so that
// refusing a line costs no memory of the line's size.
TEST(ReadNumber, TheErrorNamesTheText) {
  const std::string sixtyFour(64, 'x');
  const std::string cutInACharacter = std::string(63, 'x') + "\xC2\xB0" "C";  // "°" at bytes 63-64
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"abc", "'abc' is not a valid floating point value"},
      {sixtyFour, "'" + sixtyFour + "' is not a valid floating point value"},  // whole up to 64
      {sixtyFour + "1", "'" + sixtyFour + "...' is not a valid floating point value"},  // 65: cut
      {cutInACharacter, "'" + std::string(63, 'x') + "...' is not a valid floating point value"},
      {"1" + std::string(1 << 20, '0') + "x",  // a megabyte: its first 64 bytes
       "'1" + std::string(63, '0') + "...' is not a valid floating point value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    try {
      readNumber(c.text, '.');
      ADD_FAILURE() << "read as a number";
    } catch (const EConvertError& e) {
      EXPECT_EQ(c.message, e.what());
    }
  }
}

}  // namespace
}  // namespace velunor
