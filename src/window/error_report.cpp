#include "window/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <exception>

#include "form/main_form_description.h"
#include "page/typed_value.h"

namespace velunor {

void showErrorReport(const std::string& message) {
  // A window holding the mouse would keep it through the box.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  QMessageBox box(QMessageBox::Critical, QString::fromLatin1(form::kApplicationTitle),
                  QString::fromLatin1(reportText(message).c_str()), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setObjectName(QStringLiteral("errorReport"));
  box.exec();
}

void reportCurrentException() noexcept {
  try {
    showErrorReport(messageOfCurrentException());
  } catch (...) {
    // Showing the report failed too (out of memory): nothing more can be shown.
  }
}

}  // namespace velunor
