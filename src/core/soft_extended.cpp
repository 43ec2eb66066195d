#include "core/soft_extended.h"

#include <bit>
#include <cstring>

#include "core/exceptions.h"

namespace velunor {
namespace {

// A 128-bit unsigned integer as two words; portable where no __int128 exists.
struct U128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
};

U128 multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
  const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
  const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
  const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
  return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
}

// Shifts right by n, folding every bit shifted out into bit 0 (the sticky bit).
U128 shiftRightSticky(U128 x, int n) {
  if (n == 0) return x;
  if (n >= 128) return {0, (x.hi | x.lo) != 0 ? 1u : 0u};
  std::uint64_t lost;
  U128 r;
  if (n >= 64) {
    lost = x.lo | (n == 64 ? 0 : x.hi << (128 - n));
    r = {0, n == 64 ? x.hi : x.hi >> (n - 64)};
  } else {
    lost = x.lo << (64 - n);
    r = {x.hi >> n, (x.lo >> n) | (x.hi << (64 - n))};
  }
  if (lost != 0) r.lo |= 1;
  return r;
}

U128 shiftLeft(U128 x, int n) {
  if (n == 0) return x;
  if (n >= 64) return {x.lo << (n - 64), 0};
  return {(x.hi << n) | (x.lo >> (64 - n)), x.lo << n};
}

int leadingZeros(U128 x) {
  return x.hi != 0 ? std::countl_zero(x.hi) : 64 + std::countl_zero(x.lo);
}

}  // namespace

struct SoftExtendedOps {
  // Rounds a significand whose top bit is bit 127 to 64 bits, ties to even.
  // value = wide * 2^(exponent - 127); `sticky` stands for nonzero bits below.
  static SoftExtended round(bool negative, std::int32_t exponent, U128 wide, bool sticky) {
    // 1. The upper word is the candidate; bit 63 of the lower word is the
    //    rounding bit, the rest of it (with `sticky`) decides ties.
    std::uint64_t kept = wide.hi;
    const bool roundBit = (wide.lo >> 63) != 0;
    const bool below = (wide.lo << 1) != 0 || sticky;
    // 2. Round half to even.
    if (roundBit && (below || (kept & 1) != 0)) {
      ++kept;
      // 3. A carry out of the top bit leaves 2^64: renormalise.
      if (kept == 0) {
        kept = std::uint64_t{1} << 63;
        ++exponent;
      }
    }
    return {negative, exponent, kept};
  }

  static SoftExtended normalizeAndRound(bool negative, std::int32_t exponent, U128 wide,
                                        bool sticky) {
    const int shift = leadingZeros(wide);
    return round(negative, exponent - shift, shiftLeft(wide, shift), sticky);
  }

  static bool magnitudeLess(const SoftExtended& a, const SoftExtended& b) {
    if (a.significand_ == 0) return b.significand_ != 0;
    if (b.significand_ == 0) return false;
    if (a.exponent_ != b.exponent_) return a.exponent_ < b.exponent_;
    return a.significand_ < b.significand_;
  }

  static SoftExtended add(const SoftExtended& a, const SoftExtended& b) {
    // 1. Zeros: the sum of two zeros is negative only when both are.
    if (a.significand_ == 0 && b.significand_ == 0) return {a.negative_ && b.negative_, 0, 0};
    if (a.significand_ == 0) return b;
    if (b.significand_ == 0) return a;
    // 2. Align the smaller magnitude to the larger one inside 128 bits; bits
    //    shifted out survive as a sticky bit, which is enough for one rounding.
    const SoftExtended& big = magnitudeLess(a, b) ? b : a;
    const SoftExtended& small = magnitudeLess(a, b) ? a : b;
    const U128 bigWide{big.significand_, 0};
    const U128 smallWide =
        shiftRightSticky({small.significand_, 0}, big.exponent_ - small.exponent_);
    if (big.negative_ == small.negative_) {
      // 3a. Same signs: add, and take a carry out of bit 127 back in.
      U128 sum{bigWide.hi + smallWide.hi, bigWide.lo + smallWide.lo};
      if (sum.lo < bigWide.lo) ++sum.hi;
      if (sum.hi < bigWide.hi) {
        sum = shiftRightSticky(sum, 1);
        sum.hi |= std::uint64_t{1} << 63;
        return round(big.negative_, big.exponent_ + 1, sum, false);
      }
      return round(big.negative_, big.exponent_, sum, false);
    }
    // 3b. Opposite signs: subtract the smaller magnitude; exact cancellation
    //     gives +0 under round to nearest.
    U128 difference{bigWide.hi - smallWide.hi, bigWide.lo - smallWide.lo};
    if (bigWide.lo < smallWide.lo) --difference.hi;
    if (difference.hi == 0 && difference.lo == 0) return {false, 0, 0};
    return normalizeAndRound(big.negative_, big.exponent_, difference, false);
  }

  static SoftExtended multiply(const SoftExtended& a, const SoftExtended& b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.significand_ == 0 || b.significand_ == 0) return {negative, 0, 0};
    // Two significands in [2^63, 2^64) give a product in [2^126, 2^128).
    const U128 product = velunor::multiply(a.significand_, b.significand_);
    return normalizeAndRound(negative, a.exponent_ + b.exponent_ + 1, product, false);
  }

  static SoftExtended divide(const SoftExtended& a, const SoftExtended& b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.significand_ == 0) return {negative, 0, 0};
    // 1. Long division of the significands, one quotient bit at a time: 66
    //    bits cover 64 significant bits and the rounding bit whatever the
    //    leading bit; the remainder gives the sticky bit.
    const std::uint64_t divisor = b.significand_;
    std::uint64_t remainder = a.significand_;
    U128 quotient;
    for (int bit = 0; bit < 66; ++bit) {
      bool one;
      if (bit == 0) {
        one = remainder >= divisor;
      } else {
        // 2. The remainder is below the divisor, so doubling it needs at most
        //    65 bits; a carry out means it certainly exceeds the divisor.
        const bool carry = (remainder >> 63) != 0;
        remainder <<= 1;
        one = carry || remainder >= divisor;
      }
      if (one) remainder -= divisor;
      quotient = shiftLeft(quotient, 1);
      quotient.lo |= one ? 1u : 0u;
    }
    // 3. The quotient's bit 65 has weight 2^(ea - eb); move it to bit 127.
    return normalizeAndRound(negative, a.exponent_ - b.exponent_, shiftLeft(quotient, 62),
                             remainder != 0);
  }
};

SoftExtended::SoftExtended(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  negative_ = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) {
    // Zero or subnormal: fraction * 2^-1074, normalised.
    if (fraction == 0) return;
    const int shift = std::countl_zero(fraction);
    significand_ = fraction << shift;
    exponent_ = -1011 - shift;
    return;
  }
  significand_ = (fraction | (std::uint64_t{1} << 52)) << 11;
  exponent_ = biased - 1023;
}

SoftExtended SoftExtended::fromInteger(std::uint64_t value) {
  if (value == 0) return {};
  // value = (value << shift) * 2^(63 - shift - 63).
  const int shift = std::countl_zero(value);
  return {false, 63 - shift, value << shift};
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
  return SoftExtendedOps::add(a, b);
}
SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) {
  SoftExtended negated = b;
  negated.negative_ = !negated.negative_;
  return SoftExtendedOps::add(a, negated);
}
SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
  return SoftExtendedOps::multiply(a, b);
}
SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
  return SoftExtendedOps::divide(a, b);
}

double SoftExtended::toDouble() const {
  std::uint64_t bits = 0;
  if (significand_ != 0) {
    if (exponent_ > 1023) throw EOverflow();
    // 1. Number of significand bits to drop: 11 for a normal double, more
    //    below 2^-1022, where the double's precision shrinks.
    const int drop = exponent_ >= -1022 ? 11 : -1011 - exponent_;
    std::uint64_t kept = 0;
    if (drop < 64) {
      kept = significand_ >> drop;
      const std::uint64_t rest = significand_ & ((std::uint64_t{1} << drop) - 1);
      const std::uint64_t half = std::uint64_t{1} << (drop - 1);
      // 2. Round half to even.
      if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    } else if (drop == 64 && significand_ > (std::uint64_t{1} << 63)) {
      kept = 1;  // above half the smallest subnormal
    }
    if (exponent_ >= -1022) {
      // 3. A carry to 2^53 moves to the next binade; beyond 2^1023 overflows.
      int exponent = exponent_;
      if (kept == (std::uint64_t{1} << 53)) {
        kept >>= 1;
        ++exponent;
      }
      if (exponent > 1023) throw EOverflow();
      bits = (static_cast<std::uint64_t>(exponent + 1023) << 52) |
             (kept & ((std::uint64_t{1} << 52) - 1));
    } else {
      // 4. Subnormal: the count of 2^-1074 units is the encoding itself, and a
      //    carry to 2^52 lands exactly on the smallest normal.
      bits = kept;
    }
  }
  if (negative_) bits |= std::uint64_t{1} << 63;
  double result;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

}  // namespace velunor
