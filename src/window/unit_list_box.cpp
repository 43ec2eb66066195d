#include "window/unit_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace velunor {

UnitListBox::UnitListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  connect(this, &QAbstractItemView::clicked, this, &UnitListBox::userSelected);
}

void UnitListBox::keyPressEvent(QKeyEvent* event) {
  const int before = currentRow();
  QListWidget::keyPressEvent(event);
  if (currentRow() != before) emit userSelected();
}

void UnitListBox::mousePressEvent(QMouseEvent* event) {
  // A click below the last item keeps the selection, as a classic list does.
  if (!indexAt(event->position().toPoint()).isValid()) {
    event->accept();
    return;
  }
  QListWidget::mousePressEvent(event);
}

}  // namespace velunor
