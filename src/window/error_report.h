// The error report on Qt: a modal critical message box captioned "Velunor"
// with the report's text and one OK button.
#pragma once

#include "behaviour/error_report.h"

namespace velunor {

ErrorReport& qtErrorReport();

}  // namespace velunor
