/*
 * Shows an error text in a Qt message box behind the ErrorReport interface; show() holds its
 * caller until the box is closed.
 */
#include "window/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "form/main_form_description.h"

namespace velunor {
namespace {

class MessageBoxReport final : public ErrorReport {
 public:
  void show(const std::string& text) override {
    // A window holding the mouse would keep it through the box.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    // Each byte of the text becomes one character, up to the first NUL.
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(form::kApplicationTitle),
                    QString::fromLatin1(text.c_str()), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("errorReport"));
    box.exec();
  }
};

}  // namespace

ErrorReport& qtErrorReport() {
  // Made on the first call and shared by all callers.
  static MessageBoxReport report;
  return report;
}

}  // namespace velunor
