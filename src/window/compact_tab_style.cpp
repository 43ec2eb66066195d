#include "window/compact_tab_style.h"

#include <QApplication>
#include <QStyleFactory>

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

}  // namespace

CompactTabStyle::CompactTabStyle() : QProxyStyle(innermostApplicationStyle()) {}

int CompactTabStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
  // Six pixels either side of a caption rather than the style's twelve.
  if (metric == PM_TabBarTabHSpace) return 12;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace velunor
