#include "winapi/error_report.h"

#include <windows.h>

#include "form/main_form_description.h"
#include "page/typed_value.h"
#include "winapi/controls.h"

namespace velunor::winapi {

void showErrorReport(const std::string& message) {
  // A control holding the mouse would keep it through the box.
  ReleaseCapture();
  MessageBoxW(GetActiveWindow(), widen(reportText(message)).c_str(),
              widen(form::kApplicationTitle).c_str(), MB_OK | MB_ICONSTOP);
}

void reportCurrentException() noexcept {
  try {
    showErrorReport(messageOfCurrentException());
  } catch (...) {
    // Showing the report failed too (out of memory): nothing more can be shown.
  }
}

}  // namespace velunor::winapi
