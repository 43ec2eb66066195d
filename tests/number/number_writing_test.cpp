#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

#include "number/number_text.h"
#include "support/bits.h"

namespace velunor {
namespace {

struct WriteCase {
  double value;
  const char* text;
};

TEST(WriteNumber, FifteenDigitsInFixedOrScientificNotation) {
  const WriteCase cases[] = {
      {12.000000000000002, "12"},
      {-273.15, "-273.15"},
      {0.3333333333333333, "0.333333333333333"},
      {0.6666666666666666, "0.666666666666667"},  // rounds up
      {99999.99999999999, "100000"},              // a carry adds a digit
      {123456789012345, "123456789012345"},       // E = 15: still fixed
      {1234567890123456, "1.23456789012346E15"},
      {1e15, "1E15"},      // E = 16: scientific
      {0.0001, "0.0001"},  // E = -3: still fixed
      {0.00001, "1E-5"},
      {9.290304000000001e-08, "9.290304E-8"},
      {2.5899881103359998e305, "2.589988110336E305"},
      {DBL_MAX, "1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {-0.0, "0"},
      {0.0, "0"},
      {1, "1"},
      {-5, "-5"},
      {33.8, "33.8"},
      {2787.0912, "2787.0912"},
      {100, "100"},
      {1e14, "100000000000000"},
      {999999999999999.9, "1E15"},  // the carry moves it to scientific
      {0.000999999999999999999, "0.001"},
      {123456789012345678.0, "1.23456789012346E17"},
      {-1.5e-7, "-1.5E-7"},
      {0.5, "0.5"},
      {0.1000000000000005, "0.100000000000001"},
      // An exact tie at the 16th digit goes away from zero, not to even.
      {1000000000000005, "1.00000000000001E15"},
      {-1000000000000005, "-1.00000000000001E15"},
      {1000000000000015, "1.00000000000002E15"},
      // The zeros that end the 15 digits, about the middle of the 15.
      {1.23456789, "1.23456789"},              // 6 zeros: all the last seven digits but one
      {-1234.5678, "-1234.5678"},              // 7 zeros: all the last seven
      {123456789, "123456789"},                // 6 zeros of a whole number
      {0.0001234567, "0.0001234567"},          // 5 zeros after "0.000"
      {1.2345678901e-20, "1.2345678901E-20"},  // 4 zeros, scientific
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(testing::describe(c.value));
    EXPECT_EQ(c.text, writeNumber(c.value, '.'));
  }
}

TEST(WriteNumber, UsesTheDecimalSeparatorInForce) {
  EXPECT_EQ("33,8", writeNumber(33.8, ','));
  EXPECT_EQ("1,5E-7", writeNumber(1.5e-7, ','));
  EXPECT_EQ("0,0001", writeNumber(0.0001, ','));
  EXPECT_EQ("1E15", writeNumber(1e15, ','));
}

TEST(WriteShortestNumber, ReadsBackAsTheSameDouble) {
  const double cases[] = {0.1,
                          12.000000000000002,
                          -273.15,
                          DBL_MAX,
                          1e-310,
                          -0.0,
                          1.0 / 3.0,
                          std::numeric_limits<double>::denorm_min(),
                          2.5899881103359998e305};
  for (double value : cases) {
    SCOPED_TRACE(testing::describe(value));
    for (char separator : {'.', ','}) {
      EXPECT_SAME_DOUBLE(value, readNumber(writeShortestNumber(value, separator), separator));
    }
  }
  EXPECT_EQ("12,000000000000002", writeShortestNumber(12.000000000000002, ','));
}

}  // namespace
}  // namespace velunor
