#include "behaviour/startup.h"

#include "core/exceptions.h"

namespace velunor {

int runStartup(const StartupSteps& steps, ErrorReport& errorReport) {
  try {
    steps.makeMainWindow();
    steps.makeAboutDialog();
    steps.runMessageLoop();
  } catch (const Exception& e) {
    runGuarded(errorReport, [&] { report(errorReport, e.what()); });
  } catch (...) {
    // Anything not of the program's own family is shown without a text.
    runGuarded(errorReport, [&] { report(errorReport, ""); });
  }
  return 0;
}

}  // namespace velunor
