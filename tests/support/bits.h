// Doubles compared bit for bit: the text of a result can hide a last-bit
// difference, and -0.0 == 0.0.
#pragma once

#include <bit>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>

namespace velunor::testing {

inline std::uint64_t bitsOf(double value) {
  return std::bit_cast<std::uint64_t>(value);
}
inline double fromBits(std::uint64_t bits) {
  return std::bit_cast<double>(bits);
}

inline std::string describe(double value) {
  std::ostringstream out;
  out << std::setprecision(17) << value << " (0x" << std::hex << std::uppercase << bitsOf(value)
      << ")";
  return out.str();
}

}  // namespace velunor::testing

#define EXPECT_SAME_DOUBLE(expected, actual)                                          \
  EXPECT_EQ(::velunor::testing::bitsOf(expected), ::velunor::testing::bitsOf(actual)) \
      << "expected " << ::velunor::testing::describe(expected) << ", got "            \
      << ::velunor::testing::describe(actual)
