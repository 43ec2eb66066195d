// Tabs as narrow as a classic page control's, so that all five captions fit
// the 361-pixel strip without scroll buttons.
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
