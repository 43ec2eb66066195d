// A list of units that tells apart the user's selections from the program's.
#pragma once

#include <QListWidget>

namespace velunor {

class UnitListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit UnitListBox(QWidget* parent);

 signals:
  // The user selected an item with the mouse (also the item already selected)
  // or moved the selection with the keyboard; never for setCurrentRow().
  void userSelected();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace velunor
