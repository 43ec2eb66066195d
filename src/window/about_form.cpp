#include "window/about_form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "window/error_report.h"
#include "window/program_icon.h"
#include "window/publisher.h"
#include "window/window_fonts.h"

namespace velunor {

TaboutForm* aboutForm = nullptr;

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->adjustSize();
  return label;
}

QLineEdit* makeAddressEdit(QWidget* parent, const char* name, const char* text, int top,
                           const QString& accessibleName) {
  auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(64, top, 177, 22);
  edit->setReadOnly(true);  // selectable and copyable, not editable
  edit->setFrame(false);
  edit->setAccessibleName(accessibleName);
  return edit;
}

}  // namespace

TaboutForm::TaboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("aboutForm"));
  setWindowTitle(QStringLiteral("About Velunor"));
  setFont(windowFont(12));
  setFixedSize(270, 212);
  setModal(true);

  headAboutLabel = makeLabel(this, "headAboutLabel", QStringLiteral("Velunor"), 88, 12);
  headAboutLabel->setFont(windowFont(16, true));  // the heading alone is larger
  headAboutLabel->adjustSize();
  aboutVersionLabel = makeLabel(this, "aboutVersionLabel", QStringLiteral("Version 1.0"), 88, 48);
  aboutCopyrightLabel =
      makeLabel(this, "aboutCopyrightLabel",
                QStringLiteral("Copyright \u00A9 2026 the Velunor developers"), 8, 86);
  aboutWebLabel = makeLabel(this, "aboutWebLabel", QStringLiteral("Web:"), 8, 119);
  aboutEmailLabel = makeLabel(this, "aboutEmailLabel", QStringLiteral("E-mail:"), 8, 144);

  aboutIcon = new QLabel(this);
  aboutIcon->setObjectName(QStringLiteral("aboutIcon"));
  aboutIcon->setPixmap(programPicture());
  aboutIcon->setGeometry(8, 41, 32, 32);

  aboutCloseButton = new QPushButton(QStringLiteral("Ok"), this);
  aboutCloseButton->setObjectName(QStringLiteral("aboutCloseButton"));
  aboutCloseButton->setGeometry(88, 179, 75, 25);
  aboutCloseButton->setDefault(false);
  connect(aboutCloseButton, &QPushButton::clicked, this, &TaboutForm::aboutCloseButtonClick);

  aboutWebLinkEdit = makeAddressEdit(this, "aboutWebLinkEdit", kPublisherWebAddress, 116,
                                     QStringLiteral("Web address"));
  aboutEmailLinkEdit = makeAddressEdit(this, "aboutEmailLinkEdit", kPublisherEmailAddress, 144,
                                       QStringLiteral("E-mail address"));

  setTabOrder(aboutCloseButton, aboutWebLinkEdit);
  setTabOrder(aboutWebLinkEdit, aboutEmailLinkEdit);
  aboutCloseButton->setFocus();
}

void TaboutForm::ShowModal(const QWidget& owner) {
  // Centred over the owner's outer frame at every opening, kept on the desktop.
  const QRect frame = owner.frameGeometry();
  const QSize margins = owner.frameGeometry().size() - owner.geometry().size();
  const QSize outer = size() + margins;
  QPoint topLeft(frame.left() + (frame.width() - outer.width()) / 2,
                 frame.top() + (frame.height() - outer.height()) / 2);
  if (const QScreen* screen = owner.screen()) {
    const QRect desktop = screen->availableGeometry();
    topLeft.setX(std::max(topLeft.x(), desktop.left()));
    topLeft.setY(std::max(topLeft.y(), desktop.top()));
  }
  move(topLeft);
  aboutCloseButton->setFocus();
  exec();
}

void TaboutForm::aboutCloseButtonClick() {
  runGuarded([this] { close(); });
}

void TaboutForm::keyPressEvent(QKeyEvent* event) {
  // There is no cancel button: Esc does nothing. Nor is there a default
  // button: Enter presses Ok only while Ok has the focus, and Ok handles that
  // itself, so an Enter that reaches the dialog does nothing either.
  const int key = event->key();
  if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace velunor
