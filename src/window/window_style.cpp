#include "window/window_style.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

#include "form/main_form_description.h"
#include "form/readable_colour.h"
#include "window/focus_ring.h"

namespace velunor {
namespace {

// A new instance of the style the application's style is made on, or of
// Fusion where that style cannot be made by name.
QStyle* innermostApplicationStyle() {
  const QStyle* style = QApplication::style();
  while (const auto* wrapper = qobject_cast<const QProxyStyle*>(style)) {
    if (wrapper->baseStyle() == nullptr) break;
    style = wrapper->baseStyle();
  }
  if (QStyle* made = QStyleFactory::create(style->name())) return made;
  return QStyleFactory::create(QStringLiteral("Fusion"));
}

form::Rgb rgb(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

}  // namespace

WindowStyle::WindowStyle() : QProxyStyle(innermostApplicationStyle()) {}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
  // The description's room either side of a caption (six pixels) rather
  // than the style's twelve: the metric is both sides' together.
  if (metric == PM_TabBarTabHSpace) return 2 * form::tabPadding().across;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

void WindowStyle::drawControl(ControlElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
  // The current tab's caption ringed while the strip has the focus, whether
  // or not a key has moved it there, in place of the style's own frame
  // (which the style draws only after a key has).
  const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
  if (element == CE_TabBarTabLabel && tab != nullptr && (tab->state & State_HasFocus)) {
    QStyleOptionTab unfocused = *tab;
    unfocused.state &= ~State_HasFocus;
    QProxyStyle::drawControl(element, &unfocused, painter, widget);
    // Around the caption as laid out, clear of it by a pixel.
    const QRect room = proxy()->subElementRect(SE_TabBarTabText, tab, widget);
    const QRect caption = tab->fontMetrics.boundingRect(room, Qt::AlignCenter, tab->text);
    drawFocusRing(*painter, caption, focusColour(tab->palette));
    return;
  }
  // The menu bar item the keyboard is on, with no menu open: filled as an
  // open menu's item is, in the focus colour, its caption readable on it.
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (element == CE_MenuBarItem && item != nullptr && widget != nullptr && widget->hasFocus() &&
      (item->state & State_Selected) && !(item->state & State_Sunken)) {
    QStyleOptionMenuItem keyboard = *item;
    const QColor fill = focusColour(item->palette);
    const form::Rgb caption =
        form::readableOn(rgb(fill), rgb(item->palette.color(QPalette::HighlightedText)));
    keyboard.palette.setColor(QPalette::Highlight, fill);
    keyboard.palette.setColor(QPalette::HighlightedText,
                              QColor(caption.red, caption.green, caption.blue));
    keyboard.state |= State_Sunken;
    QProxyStyle::drawControl(element, &keyboard, painter, widget);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace velunor
