// Random doubles from every part of the range, the same sequence from the
// same seed on every compiler and target: only the raw output of
// std::mt19937_64 is used (its sequence is fixed by the standard, unlike the
// distributions'), one draw per statement (the order of two draws in one
// expression is unspecified), and each double is made from bits or by exact
// operations, so neither the compiler's evaluation precision nor the rounding
// mode changes it.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

#include "support/bits.h"

namespace velunor::testing {

class DoubleSource {
 public:
  explicit DoubleSource(std::uint64_t seed) : engine_(seed) {}

  // Uniform bit patterns give every exponent the same weight; the rest aim
  // at the edges: subnormals, values within a few thousand units in the last
  // place of `overflowThreshold` (where a conversion's result stops fitting a
  // double), the largest doubles, and ordinary magnitudes with full
  // significands, where the displayed digits show the last bits.
  double next(double overflowThreshold) {
    const std::uint64_t sign = (engine_() & 1) != 0 ? kSignBit : 0;
    const std::uint64_t kind = engine_() % 8;
    switch (kind) {
      case 0:  // subnormal
        return fromBits(sign | (engine_() % (std::uint64_t{1} << 52)));
      case 1: {  // close to where the conversion's result overflows
        const std::uint64_t offset = engine_() % 8193;
        std::uint64_t bits = (bitsOf(overflowThreshold) & ~kSignBit) + offset - 4096;
        if (bits > kLargestFinite) bits = kLargestFinite;
        return fromBits(sign | bits);
      }
      case 2:  // the largest double and its neighbours
        return fromBits(sign | (kLargestFinite - engine_() % 3));
      case 3: {  // ordinary magnitudes: a 53-bit integer over 2^0 ... 2^79
        const std::uint64_t significand = engine_() >> 11;
        const std::uint64_t scale = engine_() % 80;
        // Exact: at most 53 bits, far above the subnormals.
        const double magnitude =
            std::ldexp(static_cast<double>(significand), -static_cast<int>(scale));
        return sign != 0 ? -magnitude : magnitude;
      }
      default: {  // any finite bit pattern
        std::uint64_t bits = engine_();
        while (((bits >> 52) & 0x7FF) == 0x7FF) bits = engine_();
        return fromBits(bits);
      }
    }
  }

 private:
  static constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kLargestFinite = 0x7FEFFFFFFFFFFFFF;

  std::mt19937_64 engine_;
};

}  // namespace velunor::testing
