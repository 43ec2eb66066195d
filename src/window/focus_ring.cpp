#include "window/focus_ring.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QTabBar>

#include "form/readable_colour.h"

namespace velunor {
namespace {

constexpr int kRingWidth = form::kFocusRingWidth;
constexpr int kRingReach = kRingWidth + form::kFocusRingClearance;

form::Rgb rgb(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

}  // namespace

QColor focusColour(const QPalette& palette) {
  const form::Rgb c = form::focusColour(
      rgb(palette.color(QPalette::Highlight)), rgb(palette.color(QPalette::WindowText)),
      rgb(palette.color(QPalette::Window)), rgb(palette.color(QPalette::Button)));
  return {c.red, c.green, c.blue};
}

QRect focusRingAround(const QRect& inner) {
  return inner.adjusted(-kRingReach, -kRingReach, kRingReach, kRingReach);
}

void drawFocusRing(QPainter& painter, const QRect& outer, const QColor& colour) {
  const QRegion ring =
      QRegion(outer) - QRegion(outer.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth));
  painter.save();
  painter.setClipRegion(ring, Qt::IntersectClip);
  painter.fillRect(outer, colour);
  painter.restore();
}

FocusRing::FocusRing(QWidget& form) : QFocusFrame(&form), form_(&form) {
  hide();
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* /*old*/, QWidget* now) { follow(now); });
  follow(QApplication::focusWidget());
}

void FocusRing::follow(QWidget* focused) {
  const bool ours = focused != nullptr && !focused->isWindow() && focused->window() == form_ &&
                    qobject_cast<QTabBar*>(focused) == nullptr &&
                    qobject_cast<QMenuBar*>(focused) == nullptr;
  if (!ours) {
    hide();
    return;
  }
  if (parentWidget() != focused->parentWidget()) setParent(focused->parentWidget());
  setGeometry(focusRingAround(focused->geometry()));
  // A pixel clear of the parent's edges too, where the style draws the
  // frame round a page: the ring there is narrower rather than against it.
  const QRect room = focused->parentWidget()->rect().adjusted(1, 1, -1, -1).translated(-pos());
  setMask((QRegion(rect()) -
           QRegion(rect().adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth))) &
          QRegion(room));
  raise();
  show();
  update();
}

void FocusRing::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  drawFocusRing(painter, rect(), focusColour(palette()));
}

}  // namespace velunor
