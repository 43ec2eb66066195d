#include "window/compact_tab_style.h"

namespace velunor {

int CompactTabStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
  // Six pixels either side of a caption rather than the style's twelve.
  if (metric == PM_TabBarTabHSpace) return 12;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace velunor
