#include "window/about_form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "form/about_form_description.h"
#include "window/error_report.h"
#include "window/form_builder.h"

namespace velunor {

TaboutForm* aboutForm = nullptr;

TaboutForm::TaboutForm(QWidget* parent)
    : QDialog(parent, formWindowFlags(form::aboutFormSettings())) {
  const form::FormSettings settings = form::aboutFormSettings();
  applyFormSettings(*this, settings);
  setFixedSize(settings.clientWidth, settings.clientHeight);
  setModal(true);

  // The controls in the order the dialog lists them, then its members.
  std::vector<std::pair<int, QWidget*>> stops;
  for (const form::Control& control : form::aboutControls()) {
    QWidget* widget = buildControl(control, this);
    stops.emplace_back(control.tabOrder, widget);
    if (!control.onClick.empty()) connectHandler(widget, "clicked()", this, control.onClick);
  }
  VELUNOR_BIND(headAboutLabel);
  VELUNOR_BIND(aboutVersionLabel);
  VELUNOR_BIND(aboutCopyrightLabel);
  VELUNOR_BIND(aboutWebLabel);
  VELUNOR_BIND(aboutEmailLabel);
  VELUNOR_BIND(aboutCloseButton);
  VELUNOR_BIND(aboutWebLinkEdit);
  VELUNOR_BIND(aboutEmailLinkEdit);
  VELUNOR_BIND(aboutIcon);

  // The first tab stop has the focus when the dialog opens.
  const auto first = std::min_element(stops.begin(), stops.end(), [](const auto& a, const auto& b) {
    return (a.first == form::kNoTabStop ? INT_MAX : a.first) <
           (b.first == form::kNoTabStop ? INT_MAX : b.first);
  });
  firstStop_ = first->second;
  chainTabOrder(nullptr, std::move(stops));
  firstStop_->setFocus();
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
  // A transient child of the owner's window, as a dialog with a parent is:
  // X11 window managers and Wayland compositors keep it above the window it
  // blocks (WM_TRANSIENT_FOR, xdg_toplevel.set_parent). Set before every
  // showing, since a Wayland compositor hears of it only when the dialog's
  // surface is made.
  winId();
  if (QWindow* ownerWindow = owner.window()->windowHandle())
    windowHandle()->setTransientParent(ownerWindow);
  firstStop_->setFocus();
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
