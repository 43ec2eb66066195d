#include "window/about_form.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>
#include <climits>
#include <utility>
#include <vector>

#include "behaviour/placement.h"
#include "form/about_form_description.h"
#include "window/error_report.h"
#include "window/focus_ring.h"
#include "window/form_builder.h"
#include "window/window_fonts.h"

namespace velunor {

TaboutForm* aboutForm = nullptr;

TaboutForm::TaboutForm(QWidget* parent)
    : QDialog(parent, formWindowFlags(form::aboutFormSettings())),
      AboutFormHandlers(qtErrorReport()) {
  const form::FormSettings settings = form::aboutFormSettings();
  applyFormSettings(*this, settings);
  setFixedSize(settings.clientWidth, settings.clientHeight);
  setModal(true);

  // The controls in the order the dialog lists them, Ok's click connected,
  // their text laid out in the dialog's font from the first.
  std::vector<std::pair<int, QWidget*>> stops;
  const LayoutFontScope layoutFont(font());
  for (const form::Control& control : form::aboutControls()) {
    QWidget* widget = buildControl(control, this);
    stops.emplace_back(control.tabOrder, widget);
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !control.onClick.empty())
      connect(button, &QAbstractButton::clicked, this, [this, h = control.onClick] { run(h); });
  }

  // The first tab stop has the focus when the dialog opens, ringed as every
  // control is that has it.
  firstStop_ = chainTabOrder(nullptr, std::move(stops)).first;
  firstStop_->setFocus();
  new FocusRing(*this);
}

void TaboutForm::ShowModal(const QWidget& owner) {
  // Centred over the owner's outer frame at every opening, kept on the desktop.
  const QRect frame = owner.frameGeometry();
  const QSize margins = owner.frameGeometry().size() - owner.geometry().size();
  const QSize outer = size() + margins;
  ScreenRect workArea{INT_MIN, INT_MIN, 0, 0};  // no screen: nothing to keep it on
  if (const QScreen* screen = owner.screen()) {
    const QRect desktop = screen->availableGeometry();
    workArea = {desktop.left(), desktop.top(), desktop.width(), desktop.height()};
  }
  const ScreenPoint at = centredOver({frame.left(), frame.top(), frame.width(), frame.height()},
                                     outer.width(), outer.height(), workArea);
  move(at.x, at.y);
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

void TaboutForm::closeDialog() {
  close();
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
