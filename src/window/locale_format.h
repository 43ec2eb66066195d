// The decimal separator of the user's locale, kept current: read at start and
// again whenever the system announces a locale change.
#pragma once

#include <QObject>

#include "page/format_settings.h"

namespace velunor {

class LocaleFormat : public QObject {
 public:
  LocaleFormat();
  const FormatSettings& settings() const { return settings_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void read();
  FormatSettings settings_;
};

}  // namespace velunor
