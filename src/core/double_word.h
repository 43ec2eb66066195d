// Double-word arithmetic: a value in two doubles, hi + lo (Joldes, Muller
// and Popescu, "Tight and rigorous error bounds for basic building blocks of
// double-word arithmetic", ACM TOMS 44, 2017). The bounds hold where double
// arithmetic rounds to nearest in double (not on the x87 unit, where
// VELUNOR_EXACT_FAST_PATH stays undefined) and products are not fused (the
// build says -ffp-contract=off), away from overflow and underflow.
#pragma once

#include <cfloat>

#if FLT_EVAL_METHOD == 0
#define VELUNOR_EXACT_FAST_PATH 1
#endif

// A fused multiply-add gives a product's rounding error in one step, the
// same double Dekker's product gives in seventeen: where the target always
// has one (aarch64, x86-64 built for it) it is used; on other x86-64 builds
// by GCC or Clang, the fast path is built twice and the processor chooses
// (VELUNOR_FUSED_AT_RUN_TIME). Both give the same bits.
#if defined(__FMA__) || defined(__ARM_FEATURE_FMA)
#define VELUNOR_FUSED_ALWAYS 1
#elif defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELUNOR_FUSED_AT_RUN_TIME 1
#endif
#if defined(__GNUC__) || defined(__clang__)
#define VELUNOR_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define VELUNOR_ALWAYS_INLINE inline
#endif

namespace velunor::exact {

// hi + lo, |lo| at most half a unit of hi's last place.
struct DoubleWord {
  double hi = 0, lo = 0;
};

#ifdef VELUNOR_FUSED_ALWAYS
inline constexpr bool kFusedAlways = true;
#else
inline constexpr bool kFusedAlways = false;
#endif

// a x b exactly as hi + lo: with a fused multiply-add (kFused; only in code
// built for a processor that has one), or by Dekker's product (|a|, |b|
// below 2^995, the product far from underflow). Both give the same two
// doubles: hi is the product rounded, lo the exact rest.
template <bool kFused = kFusedAlways>
VELUNOR_ALWAYS_INLINE DoubleWord twoProduct(double a, double b) {
  if constexpr (kFused) {
    const double p = a * b;
    return {p, __builtin_fma(a, b, -p)};
  } else {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const double ca = kSplitter * a, cb = kSplitter * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    const double p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
  }
}

// a + b exactly as hi + lo, for |a| >= |b|.
inline DoubleWord fastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a + b exactly as hi + lo.
inline DoubleWord twoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// DWTimesDW1: relative error at most 7u^2 (u = 2^-53), below 2^-103.
template <bool kFused = kFusedAlways>
VELUNOR_ALWAYS_INLINE DoubleWord times(DoubleWord x, DoubleWord y) {
  const DoubleWord c = twoProduct<kFused>(x.hi, y.hi);
  const double cl = c.lo + (x.hi * y.lo + x.lo * y.hi);
  return fastTwoSum(c.hi, cl);
}

// AccurateDWPlusDW: relative error at most 3u^2 + 13u^3 of the sum.
inline DoubleWord plus(DoubleWord x, DoubleWord y) {
  const DoubleWord s = twoSum(x.hi, y.hi);
  const DoubleWord t = twoSum(x.lo, y.lo);
  const DoubleWord v = fastTwoSum(s.hi, s.lo + t.hi);
  return fastTwoSum(v.hi, t.lo + v.lo);
}

}  // namespace velunor::exact
