// The About dialog on Qt, built from its description: name, version,
// copyright, and the publisher's addresses. Its controls are known by their
// description names (findChild).
#pragma once

#include <QDialog>

#include "behaviour/about_form_handlers.h"

namespace velunor {

class TaboutForm : public QDialog, public AboutFormHandlers {
  Q_OBJECT

 public:
  explicit TaboutForm(QWidget* parent = nullptr);

  // Shows the dialog modally, centred over `owner` wherever either was moved,
  // as a transient child of the owner's window.
  void ShowModal(const QWidget& owner);

 protected:
  void closeDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* firstStop_ = nullptr;  // the focus at every opening
};

extern TaboutForm* aboutForm;

}  // namespace velunor
