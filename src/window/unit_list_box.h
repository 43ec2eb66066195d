// A list of units that tells the user's selections from the program's, and
// always keeps one item selected. Its frame shows whole at every scale.
#pragma once

#include <QListWidget>

namespace velunor {

class UnitListBox : public QListWidget {
  Q_OBJECT

 public:
  UnitListBox(QWidget* parent, int itemHeight);

  // Adds an item at the end, at the list's item height.
  void appendItem(const QString& text);

  // The row of the selected item, or -1 before the first selection.
  int selectedRow() const;

 signals:
  // The user changed the selection, by any mouse button or gesture or by any
  // key, or left-clicked the item already selected; never for a selection
  // the program sets.
  void userSelected();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  // Runs the toolkit's handling of one input event; a change of selection
  // made meanwhile is the user's.
  template <class Handle>
  bool asUserInput(Handle handle);

  int itemHeight_;
  int userInput_ = 0;
  bool changed_ = false;
  bool pressChanged_ = false;  // the last press changed the selection
  bool clicked_ = false;
};

}  // namespace velunor
