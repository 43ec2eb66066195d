#include "window/unit_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace velunor {

UnitListBox::UnitListBox(QWidget* parent, int itemHeight)
    : QListWidget(parent), itemHeight_(itemHeight) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  connect(this, &QAbstractItemView::clicked, this, [this] { clicked_ = true; });
}

void UnitListBox::appendItem(const QString& text) {
  auto* item = new QListWidgetItem(text, this);
  item->setSizeHint(QSize(0, itemHeight_));
}

int UnitListBox::selectedRow() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

template <class Handle>
bool UnitListBox::asUserInput(Handle handle) {
  ++userInput_;
  changed_ = false;
  handle();
  --userInput_;
  return changed_;
}

void UnitListBox::keyPressEvent(QKeyEvent* event) {
  if (asUserInput([&] { QListWidget::keyPressEvent(event); })) emit userSelected();
}

void UnitListBox::mousePressEvent(QMouseEvent* event) {
  // A press below the last item keeps the selection.
  if (!indexAt(event->position().toPoint()).isValid()) {
    event->accept();
    return;
  }
  pressChanged_ = asUserInput([&] { QListWidget::mousePressEvent(event); });
  if (pressChanged_) emit userSelected();
}

void UnitListBox::mouseMoveEvent(QMouseEvent* event) {
  if (asUserInput([&] { QListWidget::mouseMoveEvent(event); })) emit userSelected();
}

void UnitListBox::mouseReleaseEvent(QMouseEvent* event) {
  clicked_ = false;
  const bool changed = asUserInput([&] { QListWidget::mouseReleaseEvent(event); });
  // A left click on the item already selected announces it again; a click
  // whose press changed the selection has announced it already.
  if (changed || (clicked_ && !pressChanged_)) emit userSelected();
  pressChanged_ = false;
}

void UnitListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (asUserInput([&] { QListWidget::mouseDoubleClickEvent(event); })) emit userSelected();
}

QItemSelectionModel::SelectionFlags UnitListBox::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
  // Nothing the user does clears the selection: not a press beside the items,
  // not Ctrl with a click or Space on the selected item.
  if (!index.isValid() || selectionModel()->isSelected(index)) return QItemSelectionModel::NoUpdate;
  return QListWidget::selectionCommand(index, event);
}

void UnitListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QListWidget::currentChanged(current, previous);
  // Ctrl with an arrow key moves the current item alone: the selection follows.
  if (current.isValid() && !selectionModel()->isSelected(current))
    selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

void UnitListBox::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
  QListWidget::selectionChanged(selected, deselected);
  if (userInput_ > 0) changed_ = true;
}

}  // namespace velunor
