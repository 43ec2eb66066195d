#!/usr/bin/env python3
"""Writes src/core/power_of_ten_words.h: 10^p for p from -300 to 300 as two
doubles, hi the double nearest 10^p and lo the double nearest 10^p - hi
(ties to even, subnormals included), from exact rationals. Python's division
of integers rounds correctly, so each is one rounding of an exact value.
Usage: python3 tools/power_of_ten_words.py > src/core/power_of_ten_words.h"""
from fractions import Fraction

RANGE = 300

def nearest(x):
    return x.numerator / x.denominator

print("""// 10^p rounded to 106 bits, as two doubles: hi the double nearest 10^p, lo
// the double nearest 10^p - hi (ties to even, subnormals included), so that
// hi + lo is within 2^-105 of 10^p, relative. Written by
// tools/power_of_ten_words.py from exact rationals; made at compile time, so
// every thread reads the same constant table.
#pragma once

#include <array>
#include <cstddef>

#include "core/double_word.h"

namespace velunor::exact {

// The powers from 10^-kPowerOfTenRange to 10^kPowerOfTenRange.
constexpr int kPowerOfTenRange = %d;

constexpr std::array<DoubleWord, 2 * kPowerOfTenRange + 1> kPowerOfTenWords{{""" % RANGE)
for p in range(-RANGE, RANGE + 1):
    x = Fraction(10) ** p
    hi = nearest(x)
    lo = nearest(x - Fraction(hi))
    print(f"    {{{hi.hex()}, {lo.hex()}}},  // 10^{p}")
print("""}};

// 10^p for |p| <= kPowerOfTenRange.
constexpr DoubleWord powerOfTenWord(int p) {
  const int index = p + kPowerOfTenRange;
  return kPowerOfTenWords[static_cast<std::size_t>(index)];
}

}  // namespace velunor::exact""")
