#include "window/locale_format.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace velunor {

LocaleFormat::LocaleFormat() {
  read();
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->installEventFilter(this);
}

void LocaleFormat::read() {
  // One single-byte character, or "." when the locale gives anything else.
  const QString point = QLocale::system().decimalPoint();
  settings_.decimalSeparator =
      point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

bool LocaleFormat::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::LocaleChange) read();
  return QObject::eventFilter(watched, event);
}

}  // namespace velunor
