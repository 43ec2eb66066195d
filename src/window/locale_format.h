// The decimal separator of the user's locale, kept current: read at start and
// again whenever the system announces a locale change, unless pinned
// (DecimalSeparatorInForce says which, for both windows).
#pragma once

#include <QObject>

#include "page/decimal_separator_in_force.h"
#include "page/format_settings.h"

namespace velunor {

class LocaleFormat : public QObject {
 public:
  LocaleFormat();
  const FormatSettings& settings() const { return separator_.settings(); }

  // Uses `separator` from now on, whatever the locale says (for pictures and
  // tests that must look the same on every machine).
  void pin(char separator) { separator_.pin(separator); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DecimalSeparatorInForce separator_;
};

}  // namespace velunor
