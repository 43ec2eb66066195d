// Tabs with six pixels either side of the caption instead of the style's
// twelve, so that all five captions fit the page control's strip without scroll
// buttons. It wraps its own copy of the style the desktop's style is made on:
// a style that wraps another (as platform themes' styles do) would measure
// tabs with this one's spacing and lay out their captions with its own.
#pragma once

#include <QProxyStyle>

namespace velunor {

class CompactTabStyle : public QProxyStyle {
 public:
  // Over a new instance of the application style's innermost base style.
  CompactTabStyle();
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
};

}  // namespace velunor
