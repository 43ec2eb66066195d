#include "winapi/error_report.h"

#include <windows.h>

#include "form/main_form_description.h"
#include "winapi/controls.h"

namespace velunor::winapi {
namespace {

class MessageBoxReport final : public ErrorReport {
 public:
  void show(const std::string& text) override {
    // A control holding the mouse would keep it through the box.
    ReleaseCapture();
    MessageBoxW(GetActiveWindow(), widen(text).c_str(), widen(form::kApplicationTitle).c_str(),
                MB_OK | MB_ICONSTOP);
  }
};

}  // namespace

ErrorReport& messageBoxReport() {
  static MessageBoxReport report;
  return report;
}

}  // namespace velunor::winapi
