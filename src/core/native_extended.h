// The 80-bit extended format through the compiler's own long double, where
// that is the x87 format (x86 and x86-64 with GCC or Clang).
#pragma once

#include <cfloat>
#include <cmath>

#include "core/exceptions.h"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define VELUNOR_HAS_NATIVE_EXTENDED 1

namespace velunor {

class NativeExtended {
 public:
  NativeExtended() = default;
  // A double widens exactly, so it converts without a cast.
  NativeExtended(double value) : value_(value) {}  // NOLINT(google-explicit-constructor)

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

  // Overflow is detected on the narrowed value, not by a hardware trap: the
  // x87 store rounds to nearest and gives an infinity exactly when the
  // rounded magnitude exceeds the largest finite double.
  double toDouble() const {
    const double narrowed = static_cast<double>(value_);
    if (std::isinf(narrowed)) throw EOverflow();
    return narrowed;
  }

 private:
  // The operators' long double results come back through this one.
  NativeExtended(long double value) : value_(value) {}  // NOLINT(google-explicit-constructor)
  long double value_ = 0;
};

}  // namespace velunor

#endif
