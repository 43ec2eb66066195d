#include "core/floating_point_environment.h"

#include <cfenv>
#include <cstdint>

#include "core/extended.h"

namespace velunor {

void setFloatingPointEnvironment() {
  std::fesetround(FE_TONEAREST);
#if defined(VELUNOR_HAS_NATIVE_EXTENDED) && !defined(VELUNOR_SOFT_EXTENDED)
  // Precision control (bits 8 and 9) to 64 bits; some runtimes start at 53.
  setX87ControlWord(static_cast<std::uint16_t>(x87ControlWord() | 0x0300));
#endif
}

}  // namespace velunor
