// What the About dialog does, whatever toolkit draws it: its one handler, in
// the guard that hands a failure to the error report. A toolkit's dialog
// derives from it and closes itself when asked.
#pragma once

#include "behaviour/error_report.h"
#include "form/form_types.h"

namespace velunor {

class AboutFormHandlers {
 public:
  AboutFormHandlers(const AboutFormHandlers&) = delete;
  AboutFormHandlers& operator=(const AboutFormHandlers&) = delete;

  // Runs what the description names for an event of the dialog's controls.
  void run(const form::Handler& handler) noexcept;
  // Ok: closes the dialog.
  void aboutCloseButtonClick();

 protected:
  explicit AboutFormHandlers(ErrorReport& errorReport) : errorReport_(errorReport) {}
  virtual ~AboutFormHandlers() = default;

  ErrorReport& errorReport() { return errorReport_; }
  // Hides the dialog and ends its modal loop.
  virtual void closeDialog() = 0;

 private:
  ErrorReport& errorReport_;
};

}  // namespace velunor
