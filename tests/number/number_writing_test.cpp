#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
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

// The three doubles nearest each power of ten from 10^-36 to 10^38, where
// the digits are found in integers: each is written as the power itself in
// 15 digits. The double below a power's nearest lies more than 5 x 10^-19
// under the power (half a unit of the 18th digit), so its first 18 digits
// never carry past 18: the nearest of all, below 10^-14, has
// 999999999999999998.8 (rounded to ...999).
TEST(WriteNumber, TheDoublesBesideAPowerOfTenRoundToIt) {
  for (int k = -36; k <= 38; ++k) {
    const std::string power = "1e" + std::to_string(k);
    const double nearest = std::strtod(power.c_str(), nullptr);
    // The window's form: fixed from 10^-4 to 10^14, scientific outside.
    std::string text;
    if (k >= 0 && k <= 14) {
      text = "1" + std::string(static_cast<std::size_t>(k), '0');
    } else if (k < 0 && k >= -4) {
      text = "0." + std::string(static_cast<std::size_t>(-k - 1), '0') + "1";
    } else {
      text = "1E" + std::to_string(k);
    }
    for (const double value :
         {std::nextafter(nearest, 0.0), nearest, std::nextafter(nearest, HUGE_VAL)}) {
      SCOPED_TRACE(testing::describe(value));
      EXPECT_EQ(text, writeNumber(value, '.'));
    }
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
