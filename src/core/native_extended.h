// The 80-bit extended format through the compiler's own long double, where
// that is the x87 format (x86 and x86-64 with GCC or Clang).
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/exceptions.h"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define VELUNOR_HAS_NATIVE_EXTENDED 1

namespace velunor {

// The x87 control word: exception masks (bits 0-5), precision control (bits 8
// and 9) and rounding control (bits 10 and 11). Read and written here alone.
inline std::uint16_t x87ControlWord() {
  std::uint16_t control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  return control;
}
inline void setX87ControlWord(std::uint16_t control) {
  __asm__ volatile("fldcw %0" : : "m"(control));
}

class NativeExtended {
 public:
  // The x87 control word a conversion runs under, whatever the caller's:
  // every exception masked (bits 0-5), precision control at a 64-bit
  // significand (bits 8 and 9), rounding to nearest, ties to even (bits 10
  // and 11 clear). The x87 results depend on the precision and rounding
  // fields, and they are process-wide (or per-thread) settings that any
  // runtime, library or driver may change: MSVC-style runtimes start at 53
  // bits, and fesetround changes the rounding of the x87 unit too.
  static constexpr std::uint16_t kConversionControlWord = 0x037F;

  // Puts the x87 unit in the conversion's state for its lifetime and gives
  // the caller's state back afterwards, also when an overflow is thrown.
  // Reading the control word is cheap; it is written only when it differs.
  class ArithmeticScope {
   public:
    ArithmeticScope() : saved_(x87ControlWord()) {
      if (saved_ != kConversionControlWord) setX87ControlWord(kConversionControlWord);
    }
    ~ArithmeticScope() {
      if (saved_ != kConversionControlWord) restore();
    }
    ArithmeticScope(const ArithmeticScope&) = delete;
    ArithmeticScope& operator=(const ArithmeticScope&) = delete;

   private:
    // The conversion may have raised flags (inexact, overflow) that are
    // masked here but not in the caller's word; loaded as they are, they
    // would trap at the caller's next x87 instruction. So the flags of the
    // exceptions the caller unmasks are cleared together with the load.
    void restore() const {
      const auto unmasked = static_cast<std::uint16_t>(~saved_ & 0x3F);
      if (unmasked == 0) {
        setX87ControlWord(saved_);
        return;
      }
      // The 28-byte environment: control word, status word, tag word, pointers.
      std::uint32_t environment[7];
      __asm__ volatile("fnstenv %0" : "=m"(environment));
      environment[0] = (environment[0] & 0xFFFF0000u) | saved_;
      // The flags of unmasked exceptions, the error summary and the busy bit.
      environment[1] &= ~static_cast<std::uint32_t>(unmasked | 0x8080u);
      __asm__ volatile("fldenv %0" : : "m"(environment));
    }

    const std::uint16_t saved_;
  };

  NativeExtended() = default;
  // A double widens exactly, so it converts without a cast at the call; the
  // cast here keeps -Wdouble-promotion quiet. The value passes through an
  // empty volatile statement, which the compiler keeps in order with the
  // scope's loads of the control word: so no step that depends on it can be
  // moved before the conversion's control word is in force.
  NativeExtended(double value)  // NOLINT(google-explicit-constructor)
      : value_(static_cast<long double>(fence(value))) {}

  // Exact: every 64-bit integer fits the 64-bit significand. The integer
  // passes through the same fence as a double does: the conversion of one
  // from 2^63 up adds 2^64 in the x87 unit, which the precision control
  // would round.
  static NativeExtended fromInteger(std::uint64_t value) {
    __asm__ volatile("" : "+m"(value));
    return static_cast<long double>(value);
  }

  friend NativeExtended operator+(NativeExtended a, NativeExtended b) {
    return a.value_ + b.value_;
  }
  friend NativeExtended operator-(NativeExtended a, NativeExtended b) {
    return a.value_ - b.value_;
  }
  friend NativeExtended operator*(NativeExtended a, NativeExtended b) {
    return a.value_ * b.value_;
  }
  friend NativeExtended operator/(NativeExtended a, NativeExtended b) {
    return a.value_ / b.value_;
  }
  // With a double on the right, as a factor or a constant: widened exactly
  // by the instruction itself (no fence needed: the step waits for the
  // left side, which has passed one).
  friend NativeExtended operator+(NativeExtended a, double b) {
    return a.value_ + static_cast<long double>(b);
  }
  friend NativeExtended operator-(NativeExtended a, double b) {
    return a.value_ - static_cast<long double>(b);
  }
  friend NativeExtended operator*(NativeExtended a, double b) {
    return a.value_ * static_cast<long double>(b);
  }
  friend NativeExtended operator/(NativeExtended a, double b) {
    return a.value_ / static_cast<long double>(b);
  }

  // The 64-bit significand (bit 63 set for a nonzero normal value): the low
  // eight bytes of the x87 format.
  std::uint64_t significand() const {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value_, sizeof bits);
    return bits;
  }

  // Overflow is detected on the narrowed value, not by a hardware trap: under
  // the conversion's control word the x87 store rounds to nearest and gives
  // an infinity exactly when the rounded magnitude exceeds the largest finite
  // double.
  double toDouble() const {
    // The fence keeps the narrowing before the caller's word comes back.
    const double narrowed = fence(static_cast<double>(value_));
    if (std::isinf(narrowed)) throw EOverflow();
    return narrowed;
  }

 private:
  // The operators' long double results come back through this one.
  NativeExtended(long double value) : value_(value) {}  // NOLINT(google-explicit-constructor)
  // In a register where doubles have one of their own (an SSE register on
  // x86-64), in memory otherwise.
  static double fence(double value) {
#if defined(__x86_64__)
    __asm__ volatile("" : "+x"(value));
#else
    __asm__ volatile("" : "+m"(value));
#endif
    return value;
  }
  long double value_ = 0;
};

}  // namespace velunor

#endif
