#include "window/focus_ring.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QTabBar>

#include "form/readable_colour.h"

namespace velunor {
namespace {

constexpr int kRingWidth = 2;
constexpr int kRingClearance = 1;  // between the control and its ring
constexpr int kRingReach = kRingWidth + kRingClearance;
constexpr double kFocusContrast = 4.5;

form::Rgb rgb(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

QColor mixed(const QColor& from, const QColor& to, int toPercent) {
  const auto channel = [toPercent](int a, int b) { return (a * (100 - toPercent) + b * toPercent) / 100; };
  return {channel(from.red(), to.red()), channel(from.green(), to.green()),
          channel(from.blue(), to.blue())};
}

}  // namespace

QColor focusColour(const QPalette& palette) {
  const QColor highlight = palette.color(QPalette::Highlight);
  const QColor text = palette.color(QPalette::WindowText);
  const form::Rgb window = rgb(palette.color(QPalette::Window));
  const form::Rgb button = rgb(palette.color(QPalette::Button));
  for (int percent = 0; percent < 100; percent += 5) {
    const QColor colour = mixed(highlight, text, percent);
    if (form::contrastRatio(rgb(colour), window) >= kFocusContrast &&
        form::contrastRatio(rgb(colour), button) >= kFocusContrast)
      return colour;
  }
  return text;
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
