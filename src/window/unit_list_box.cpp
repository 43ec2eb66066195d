#include "window/unit_list_box.h"

#include <QKeyEvent>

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

}  // namespace velunor
