// Tahoma where it is installed (Wine's free Tahoma on Debian), otherwise the
// platform's sans font of the same size.
#pragma once

#include <QFont>

namespace velunor {

// Makes Wine's Tahoma known to Qt where the system has it outside fontconfig;
// before the first font is asked for.
void loadTahoma();

// A font of the window's face, `pixelHeight` the characters' height in pixels;
// a bold one with its characters spaced apart.
QFont windowFont(const QString& face, int pixelHeight, bool bold = false);

// Whether `font`, one windowFont gave, is a bold the toolkit makes from the
// regular face (at sizes where the face has no bold of its own).
bool boldMadeFromRegular(const QFont& font);

// How many times a bold made from the regular face is struck, each one
// device pixel further right, on a screen of `devicePixelRatio` (one for
// each whole device pixel a pixel spans, a half rounded up). windowFont
// spaces a bold's characters by as many device pixels and one more.
int boldStrikes(qreal devicePixelRatio);

// While it lives, text laid out in no font of its own is laid out in `font`.
// A line edit lays out its text as it is made, before it takes its widget's
// font, in the application's: made in this scope with its window's font, it
// loads no font the window does not draw in (two font engines, the desktop
// face and its fallback, at start-up). Widgets take their parent's font
// either way. At its end the desktop's font is the application's again, and
// every widget without a font of its own (a menu, a message box) takes it.
class LayoutFontScope {
 public:
  explicit LayoutFontScope(const QFont& font);
  ~LayoutFontScope();
  LayoutFontScope(const LayoutFontScope&) = delete;
  LayoutFontScope& operator=(const LayoutFontScope&) = delete;

 private:
  QFont saved_;
};

}  // namespace velunor
