// The decimal separator a window converts with: the user's, read at start
// and again each time the system says the user's settings changed, unless
// pinned; once pinned, the pinned one whatever the settings say. Where the
// user's separator is read from is the window's (each toolkit has its own
// word for the user's settings); what it does with it is this, for both.
#pragma once

#include "page/format_settings.h"

namespace velunor {

class DecimalSeparatorInForce {
 public:
  // Where the user's separator is read: a function of no arguments.
  using Reader = char (*)();

  // The user's separator, read now.
  explicit DecimalSeparatorInForce(Reader readUserSeparator);

  // The settings in force, the same object for as long as this one lives:
  // the pages hold on to it and read it at every event.
  const FormatSettings& settings() const { return settings_; }

  // Uses `separator` from now on, whatever the user's settings say (for
  // pictures and tests that must look the same on every machine).
  void pin(char separator);

  // The user's settings changed: their separator read again, unless pinned
  // (then they are not read at all).
  void userSettingsChanged();

 private:
  Reader read_;
  FormatSettings settings_;
  bool pinned_ = false;
};

}  // namespace velunor
