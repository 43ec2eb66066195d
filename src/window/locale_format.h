// The decimal separator of the user's locale, kept current: read at start and
// again whenever the system announces a locale change, unless pinned.
#pragma once

#include <QObject>

#include "page/format_settings.h"

namespace velunor {

class LocaleFormat : public QObject {
 public:
  LocaleFormat();
  const FormatSettings& settings() const { return settings_; }

  // Uses `separator` from now on, whatever the locale says (for pictures and
  // tests that must look the same on every machine).
  void pin(char separator);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void read();
  FormatSettings settings_;
  bool pinned_ = false;
};

}  // namespace velunor
