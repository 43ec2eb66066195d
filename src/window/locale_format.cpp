#include "window/locale_format.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

#include "number/number_text.h"

namespace velunor {
namespace {

// The user's separator as Qt gives it: the system locale's decimal point.
char systemLocaleSeparator() {
  return decimalSeparatorFrom(QLocale::system().decimalPoint().toUtf8().toStdString());
}

}  // namespace

LocaleFormat::LocaleFormat() : separator_(systemLocaleSeparator) {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->installEventFilter(this);
}

bool LocaleFormat::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::LocaleChange) separator_.userSettingsChanged();
  return QObject::eventFilter(watched, event);
}

}  // namespace velunor
