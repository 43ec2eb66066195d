#include "core/floating_point_environment.h"

#include <cfenv>

#include "core/extended.h"

namespace velunor {

void setFloatingPointEnvironment() {
  std::fesetround(FE_TONEAREST);
#if defined(VELUNOR_HAS_NATIVE_EXTENDED) && !defined(VELUNOR_SOFT_EXTENDED)
  // Precision control (bits 8 and 9) to 64 bits; some runtimes start at 53.
  unsigned short control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  control = static_cast<unsigned short>(control | 0x0300);
  __asm__ volatile("fldcw %0" : : "m"(control));
#endif
}

}  // namespace velunor
