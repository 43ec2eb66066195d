// The extended type the converters compute in: the compiler's long double where
// it is the x87 80-bit format, the portable software version everywhere else,
// or always the software version when VELUNOR_SOFT_EXTENDED is set.
#pragma once

#include "core/native_extended.h"
#include "core/soft_extended.h"

namespace velunor {

#if defined(VELUNOR_HAS_NATIVE_EXTENDED) && !defined(VELUNOR_SOFT_EXTENDED)
using Extended = NativeExtended;
#else
using Extended = SoftExtended;
#endif

}  // namespace velunor
