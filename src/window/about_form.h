// The About dialog, built from its description: name, version, copyright,
// and the publisher's addresses.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velunor {

class TaboutForm : public QDialog {
  Q_OBJECT

 public:
  explicit TaboutForm(QWidget* parent = nullptr);

  // Shows the dialog modally, centred over `owner` wherever either was moved,
  // as a transient child of the owner's window.
  void ShowModal(const QWidget& owner);

  QLabel* headAboutLabel;
  QLabel* aboutVersionLabel;
  QLabel* aboutCopyrightLabel;
  QLabel* aboutWebLabel;
  QLabel* aboutEmailLabel;
  QPushButton* aboutCloseButton;
  QLineEdit* aboutWebLinkEdit;
  QLineEdit* aboutEmailLinkEdit;
  QLabel* aboutIcon;

 public slots:
  void aboutCloseButtonClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* firstStop_;  // the focus at every opening
};

extern TaboutForm* aboutForm;

}  // namespace velunor
