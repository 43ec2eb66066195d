// Tabs with six pixels either side of the caption instead of the style's
// twelve, so that all five captions fit the page control's strip without scroll
// buttons.
#pragma once

#include <QProxyStyle>

namespace velunor {

class CompactTabStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
};

}  // namespace velunor
