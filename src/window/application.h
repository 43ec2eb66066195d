// Start-up: the application titled "Velunor", the main window, the hidden
// About dialog, and the message loop. Returns the exit code, always 0 once
// the windows could be shown.
#pragma once

#include <functional>
#include <memory>

namespace velunor {

class TmainForm;
class TaboutForm;

// The two windows start-up makes, in this order; a test hands in its own.
struct StartupWindows {
  std::function<std::unique_ptr<TmainForm>()> makeMainWindow;
  std::function<std::unique_ptr<TaboutForm>()> makeAboutDialog;
};
StartupWindows programWindows();

// With the application object made: titles the application, makes the main
// window (it shows itself) and then the hidden About dialog, and runs the
// message loop. A failure on the way is shown in the error report. Returns 0.
int runWindows(const StartupWindows& windows);

// The whole program: the floating-point environment, the application object
// and runWindows. Without a display to show the window on (none named, or
// none that answers, or Wayland without Qt's plugin for it), it says in one
// line on standard error what is missing and returns 1 instead of letting
// the toolkit abort.
int runApplication(const char* programPath);

}  // namespace velunor
