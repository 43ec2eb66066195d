// Where the keyboard is, always in view: the control with the focus ringed
// in a colour that stands out against the window at 3:1 at least, whatever
// the desktop's scheme, from the first frame on and not only after a key has
// moved the focus.
#pragma once

#include <QColor>
#include <QFocusFrame>
#include <QPalette>
#include <QRect>

class QPainter;

namespace velunor {

// The ring's colour (form::focusColour) from the palette's highlight, window
// text, window and button colours.
QColor focusColour(const QPalette& palette);

// The ring's outer edge around `inner`, one pixel clear of it.
QRect focusRingAround(const QRect& inner);
// A ring two pixels wide along the inside of `outer`.
void drawFocusRing(QPainter& painter, const QRect& outer, const QColor& colour);

// Rings the control with the focus in `form`, one pixel clear of it, above
// its siblings and deaf to the mouse. The tab strip and the menu bar show the
// focus themselves (WindowStyle), on the tab or the item it is on. A focus
// frame, so that assistive technology sees no control of its own.
class FocusRing : public QFocusFrame {
 public:
  explicit FocusRing(QWidget& form);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow(QWidget* focused);

  QWidget* form_;
};

}  // namespace velunor
