#include "window/unit_list_box.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velunor {

UnitListBox::UnitListBox(QWidget* parent, int itemHeight)
    : QListWidget(parent), itemHeight_(itemHeight) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  connect(this, &QAbstractItemView::clicked, this, [this] { clicked_ = true; });
  // The list's own face under the items, not the viewport's: at a scale
  // that puts the list between device pixels (1.25x, 1.5x), the viewport's
  // rectangle, rounded out to whole device pixels, covered the frame's line
  // on a side or three with the list's white.
  viewport()->setAutoFillBackground(false);
}

bool UnitListBox::event(QEvent* event) {
  if (event->type() != QEvent::Paint) return QListWidget::event(event);
  // The list's own paint (the viewport's goes to paintEvent): the face
  // inside the frame, then the frame over it.
  QPainter painter(this);
  painter.fillRect(contentsRect(), palette().brush(viewport()->backgroundRole()));
  drawFrame(&painter);
  // The style strokes the frame's outer line a device pixel wide on the
  // edge of the list, which between two device pixels (at 1.5x) falls on
  // the one outside the list, where it is not drawn. Its colour on each
  // side, as the style draws it a pixel to a pixel, filled a pixel wide
  // inside the edge, covers whole device pixels of the list's own.
  QImage plain(size(), QImage::Format_ARGB32_Premultiplied);
  plain.fill(Qt::transparent);
  {
    QPainter atOne(&plain);
    drawFrame(&atOne);
  }
  const int w = width(), h = height();
  const struct {
    QPoint sample;
    QRect band;
  } sides[] = {{{0, h / 2}, {0, 0, 1, h}},
               {{w - 1, h / 2}, {w - 1, 0, 1, h}},
               {{w / 2, 0}, {0, 0, w, 1}},
               {{w / 2, h - 1}, {0, h - 1, w, 1}}};
  for (const auto& side : sides) {
    const QColor colour = plain.pixelColor(side.sample);
    if (colour.alpha() == 255) painter.fillRect(side.band, colour);
  }
  return true;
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
