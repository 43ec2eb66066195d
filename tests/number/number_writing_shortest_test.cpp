// writeShortestNumber against std::to_chars' shortest text, which it writes
// the same, and against readNumber, which must turn it back into the very
// same double. Magnitudes from 2^-6 up to 2^53 take a path of their own in
// integers; the cases below sit on its edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "number/number_text.h"
#include "support/bits.h"

namespace velunor {
namespace {

// The library's shortest text, with `separator` for its point.
std::string libraryShortest(double value, char separator) {
  std::array<char, 64> buffer{};
  char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  std::replace(buffer.data(), end, '.', separator);
  return {buffer.data(), end};
}

struct ShortestCase {
  double value;
  const char* text;
};

TEST(WriteShortestNumber, EdgesOfTheIntegerPath) {
  const ShortestCase cases[] = {
      {0x1p-6, "0.015625"},                              // the path's smallest, a power of two
      {0x1.fffffffffffffp-7, "0.015624999999999998"},    // just below: the library's path
      {0x1.0000000000001p-6, "0.015625000000000003"},    // just above: 17 digits after "0.0"
      {0x1.fffffffffffffp+52, "9007199254740991"},       // the path's largest: 16 whole digits
      {0x1p53, "9007199254740992"},                      // the first beyond: the library's path
      {0x1p52, "4503599627370496"},                      // the last place is 1: no scaling
      {1000000000000005.0, "1000000000000005"},          // 16 whole digits, no zeros to add
      {1000000000000050.0, "1000000000000050"},          // 15 digits, one zero to the units
      {0x1.0000000000001p+52, "4503599627370497"},       // an odd significand there
      {0x1.fffffffffffffp+51, "4503599627370495.5"},     // 17 digits, 16 before the separator
      {0x1.c6bf52633ffffp+49, "999999999999999.9"},      // 15 before the separator
      {1.0, "1"},                                        // 10^0, a power of two too
      {0x1.fffffffffffffp-1, "0.9999999999999999"},      // just below a power of ten
      {0x1.0000000000001p+0, "1.0000000000000002"},      // just above it
      {0.1, "0.1"},                                      // 15 zeros dropped: 8, 4, 2 and 1
      {0.3, "0.3"},                                      // a multiple of 10 below the double
      {33.8, "33.8"},                                    // and one above it
      {12.000000000000002, "12.000000000000002"},        // every digit counts
      {123456789012345.67, "123456789012345.67"},        // 17 digits, 15 whole
      {0.12345678901234568, "0.12345678901234568"},      // 17 digits after "0."
      {0x1.00000000001p+39, "549755813888.0312"},        // halfway between two texts: even, down
      {0x1.00000000003p+39, "549755813888.0938"},        // halfway: even, up
      {0x1.000000000002p+42, "4398046511104.031"},       // halfway once more, 16 digits
      {1e15, "1e+15"},                                   // scientific shorter: 5 against 16
      {1e14, "1e+14"},                                   // 5 against 15
      {100000.0, "1e+05"},                               // 5 against 6
      {10000.0, "10000"},                                // 5 either way: fixed
      {123000000.0, "1.23e+08"},                         // 8 against 9
      {1230000.0, "1230000"},                            // 7 against 8: fixed, zeros to the units
      {0x1.f3fffffffffffp+9, "999.9999999999999"},       // just below 1000
      {1000.0, "1000"},                                  // whole, 3 zeros after one digit
      {0.02, "0.02"},                                    // one zero after "0."
      {0.0390625, "0.0390625"},                          // exact, a power of two's multiple
      {2787.0912, "2787.0912"},                          // a result of the converter
      {98.6, "98.6"},                                    // another
      {-273.15, "-273.15"},                              // the sign, fixed
      {-1e15, "-1e+15"},                                 // the sign, scientific
      {-0x1.0000000000001p-6, "-0.015625000000000003"},  // the longest text of the path
      {-0x1.fffffffffffffp+51, "-4503599627370495.5"},   // 17 digits and the sign
      {DBL_MAX, "1.7976931348623157e+308"},              // the library's path from here on
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {0x1p-54, "5.551115123125783e-17"},
      {-0.0, "-0"},
      {0.0, "0"},
  };
  for (const ShortestCase& c : cases) {
    SCOPED_TRACE(testing::describe(c.value) + " -> " + c.text);
    for (const char separator : {'.', ','}) {
      std::string expected = c.text;
      std::replace(expected.begin(), expected.end(), '.', separator);
      // The independent reference agrees with the table, and reads back.
      ASSERT_EQ(expected, libraryShortest(c.value, separator));
      EXPECT_EQ(expected, writeShortestNumber(c.value, separator));
      EXPECT_SAME_DOUBLE(c.value, readNumber(expected, separator));
      // In place: the text and its end, and nothing written past the room.
      std::array<char, kMaxNumberTextSize + 16> room;
      room.fill('#');
      char* end = writeShortestNumberTo(room.data(), c.value, separator);
      EXPECT_EQ(expected, std::string(room.data(), end));
      EXPECT_EQ(std::string(16, '#'), std::string(room.data() + kMaxNumberTextSize, 16));
    }
  }
}

// Many doubles in and around the integer path, and any doubles: the same
// text as the library's, and the same double read back.
TEST(WriteShortestNumber, AgreesWithTheLibraryOnRandomDoubles) {
  std::mt19937_64 engine(20261215);
  const auto check = [](double value) {
    const std::string text = writeShortestNumber(value, '.');
    ASSERT_EQ(libraryShortest(value, '.'), text) << testing::describe(value);
    ASSERT_EQ(testing::bitsOf(value), testing::bitsOf(readNumber(text, '.'))) << text;
  };
  for (int k = 0; k < 300000; ++k) {
    double value = 0;
    const std::uint64_t draw = engine();
    switch (k % 3) {
      case 0: {  // a full significand at 2^-8 to 2^54
        const auto exponent = static_cast<int>(engine() % 63) - 60;
        value = std::ldexp(static_cast<double>((draw >> 11) | (std::uint64_t{1} << 52)), exponent);
        break;
      }
      case 1: {  // up to seven digits and a power of ten: short texts
        const auto power = static_cast<int>(engine() % 24) - 8;
        const auto integer = static_cast<double>(draw % 10000000);
        value = power >= 0 ? integer * std::pow(10.0, power) : integer / std::pow(10.0, -power);
        break;
      }
      default:  // any finite double
        value = testing::fromBits(draw);
        if (!std::isfinite(value)) continue;
        break;
    }
    if ((draw & 1) != 0) value = -value;
    check(value);
    check(std::nextafter(value, 0.0));
    check(std::nextafter(value, value < 0 ? -DBL_MAX : DBL_MAX));
  }
}

// Every power of two and of ten the path reaches, and the neighbours of each.
TEST(WriteShortestNumber, AgreesWithTheLibraryAtPowersOfTwoAndTen) {
  for (int power = -8; power <= 54; ++power) {
    for (const double value : {std::ldexp(1.0, power), std::pow(10.0, power / 3)}) {
      for (const double near :
           {value, std::nextafter(value, 0.0), std::nextafter(value, DBL_MAX)}) {
        SCOPED_TRACE(testing::describe(near));
        EXPECT_EQ(libraryShortest(near, '.'), writeShortestNumber(near, '.'));
        EXPECT_SAME_DOUBLE(near, readNumber(writeShortestNumber(near, '.'), '.'));
      }
    }
  }
}

}  // namespace
}  // namespace velunor
