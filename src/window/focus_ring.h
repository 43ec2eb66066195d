// Where the keyboard is, always in view: the control with the focus ringed
// in a colour that stands out against the window at 3:1 at least, whatever
// the desktop's scheme, from the first frame on and not only after a key has
// moved the focus. Which controls are ringed, and where the ring stands, are
// the description's (form/focus_ring.h).
#pragma once

#include <QColor>
#include <QFocusFrame>
#include <QPalette>
#include <QRect>
#include <QRegion>

class QPainter;

namespace velunor {

// The ring's colour (form::focusColour) from the palette's highlight, window
// text, window and button colours.
QColor focusColour(const QPalette& palette);

// The ring round `around` (a control's rectangle, or a caption's), placed as
// form::focusRingAround places it at 96 dpi (Qt scales it to the screen):
// its outer edge, and the pixels it covers.
QRect focusRingOuter(const QRect& around);
QRegion focusRingPixels(const QRect& around);
// The ring round `around`, painted in `colour`.
void drawFocusRing(QPainter& painter, const QRect& around, const QColor& colour);

// Rings the control with the focus in `form`, where the description's kind
// of control draws a ring (form::drawsFocusRing), a pixel clear of its
// parent's edges, above its siblings and deaf to the mouse. The tab strip
// and the menu bar show the focus themselves (WindowStyle), on the tab or
// the item it is on. A focus frame, so that assistive technology sees no
// control of its own.
class FocusRing : public QFocusFrame {
 public:
  explicit FocusRing(QWidget& form);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow(QWidget* focused);

  QWidget* form_;
  QRect around_;  // the ringed control, in the ring's own coordinates
};

}  // namespace velunor
