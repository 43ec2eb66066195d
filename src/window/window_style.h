// The style of the window's tab strip and menu bar: the desktop's own, with
// tabs narrow enough for all five captions, and the keyboard's place always
// in view.
//
// Tabs have the description's room either side of the caption
// (form::tabPadding: six pixels, as in the Windows window) instead of the
// style's twelve, so that all five captions fit the page control's strip
// without scroll buttons. It wraps its own copy of the style the desktop's style is
// made on: a style that wraps another (as platform themes' styles do) would
// measure tabs with this one's spacing and lay out their captions with its own.
//
// The tab with the focus is ringed in the focus colour from the start, not
// only once a key has moved the focus (as Fusion would have it); the menu bar
// item the keyboard is on (after Alt, or Esc out of a menu) is filled with
// the focus colour, where Fusion fills an item only while its menu is open.
#pragma once

#include <QProxyStyle>

namespace velunor {

class WindowStyle : public QProxyStyle {
 public:
  // Over a new instance of the application style's innermost base style.
  WindowStyle();
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace velunor
