// Start-up: the main window (it shows itself), then the hidden About dialog,
// then the message loop; whatever fails on the way goes to the error report.
#pragma once

#include <functional>

#include "behaviour/error_report.h"

namespace velunor {

struct StartupSteps {
  std::function<void()> makeMainWindow;
  std::function<void()> makeAboutDialog;
  std::function<void()> runMessageLoop;
};

// Runs the steps in order. A failure of the program's own family is reported
// with its message, anything else without a text. Returns 0, the program's
// exit status, either way.
int runStartup(const StartupSteps& steps, ErrorReport& errorReport);

}  // namespace velunor
