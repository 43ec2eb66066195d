// The error report on Windows: a modal message box captioned with the
// program's title, the stop icon and OK, owned by the active window.
#pragma once

#include "behaviour/error_report.h"

namespace velunor::winapi {

ErrorReport& messageBoxReport();

}  // namespace velunor::winapi
