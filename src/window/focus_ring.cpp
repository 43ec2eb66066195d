#include "window/focus_ring.h"

#include <QApplication>
#include <QPainter>

#include "form/focus_ring.h"
#include "form/readable_colour.h"
#include "window/form_builder.h"

namespace velunor {
namespace {

form::Rgb rgb(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

QRect toQRect(const form::Bounds& b) {
  return {b.left, b.top, b.width, b.height};
}

form::FocusRingEdges edgesAround(const QRect& around) {
  return form::focusRingAround({around.x(), around.y(), around.width(), around.height()},
                               form::kDesignDpi);
}

}  // namespace

QColor focusColour(const QPalette& palette) {
  const form::Rgb c = form::focusColour(
      rgb(palette.color(QPalette::Highlight)), rgb(palette.color(QPalette::WindowText)),
      rgb(palette.color(QPalette::Window)), rgb(palette.color(QPalette::Button)));
  return {c.red, c.green, c.blue};
}

QRect focusRingOuter(const QRect& around) {
  return toQRect(edgesAround(around).outer);
}

QRegion focusRingPixels(const QRect& around) {
  const form::FocusRingEdges edges = edgesAround(around);
  return QRegion(toQRect(edges.outer)) - QRegion(toQRect(edges.inner));
}

void drawFocusRing(QPainter& painter, const QRect& around, const QColor& colour) {
  painter.save();
  painter.setClipRegion(focusRingPixels(around), Qt::IntersectClip);
  painter.fillRect(focusRingOuter(around), colour);
  painter.restore();
}

FocusRing::FocusRing(QWidget& form) : QFocusFrame(&form), form_(&form) {
  hide();
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* /*old*/, QWidget* now) { follow(now); });
  follow(QApplication::focusWidget());
}

void FocusRing::follow(QWidget* focused) {
  const std::optional<form::ControlKind> kind =
      focused != nullptr ? describedKind(*focused) : std::nullopt;
  const bool ours = focused != nullptr && !focused->isWindow() && focused->window() == form_ &&
                    kind && form::drawsFocusRing(*kind);
  if (!ours) {
    hide();
    return;
  }
  QWidget* parent = focused->parentWidget();
  if (parentWidget() != parent) setParent(parent);
  const QRect around = focused->geometry();
  setGeometry(focusRingOuter(around));
  around_ = around.translated(-pos());
  // Clear of the parent's edges too, where the style draws the frame round
  // a page: the ring there is narrower rather than against it.
  const QRect room = toQRect(form::focusRingRoom(parent->width(), parent->height()));
  setMask(focusRingPixels(around_) & QRegion(room.translated(-pos())));
  raise();
  show();
  update();
}

void FocusRing::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  drawFocusRing(painter, around_, focusColour(palette()));
}

}  // namespace velunor
