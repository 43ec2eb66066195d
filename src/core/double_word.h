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

namespace velunor::exact {

// hi + lo, |lo| at most half a unit of hi's last place.
struct DoubleWord {
  double hi = 0, lo = 0;
};

// a x b exactly as hi + lo (Dekker's product; |a|, |b| below 2^995).
inline DoubleWord twoProduct(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double ca = kSplitter * a, cb = kSplitter * b;
  const double ah = ca - (ca - a), al = a - ah;
  const double bh = cb - (cb - b), bl = b - bh;
  const double p = a * b;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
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
inline DoubleWord times(DoubleWord x, DoubleWord y) {
  const DoubleWord c = twoProduct(x.hi, y.hi);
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
