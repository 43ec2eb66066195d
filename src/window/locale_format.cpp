/*
 * Reads the system's decimal separator into settings_ and, as an event filter on the application
 * object, reads it again on a locale change until pin() fixes it.
 */
#include "window/locale_format.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

#include "number/number_text.h"

namespace velunor {

LocaleFormat::LocaleFormat() {
  read();
  // Without an application object no event arrives and the first reading stays.
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->installEventFilter(this);
}

void LocaleFormat::read() {
  settings_.decimalSeparator =
      decimalSeparatorFrom(QLocale::system().decimalPoint().toUtf8().toStdString());
}

void LocaleFormat::pin(char separator) {
  pinned_ = true;
  settings_.decimalSeparator = separator;
}

bool LocaleFormat::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::LocaleChange && !pinned_) read();
  return QObject::eventFilter(watched, event);
}

}  // namespace velunor
