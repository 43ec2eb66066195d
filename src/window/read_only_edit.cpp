#include "window/read_only_edit.h"

#include <QPainter>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>

#include "window/window_fonts.h"

namespace velunor {

ReadOnlyEdit::ReadOnlyEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
  setReadOnly(true);  // selectable and copyable, not editable
}

void ReadOnlyEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (boldMadeFromRegular(font()) && !text().isEmpty()) overstrike();
}

void ReadOnlyEdit::overstrike() {
  // Where the line edit lays out a left-aligned line that fits its box: two
  // pixels into the contents, centred on the font's height.
  constexpr int kHorizontalMargin = 2;
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const QRect contents = style()
                             ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                             .marginsRemoved(textMargins());
  const QFontMetrics metrics = fontMetrics();
  const int height = std::max(metrics.boundingRect(text()).height(), metrics.height());
  const QRect line(contents.x() + kHorizontalMargin,
                   contents.y() + (contents.height() - height + 1) / 2,
                   contents.width() - 2 * kHorizontalMargin, height);
  QTextLayout layout(text(), font());
  layout.beginLayout();
  QTextLine textLine = layout.createLine();
  layout.endLayout();
  if (!textLine.isValid() || textLine.naturalTextWidth() + 1 > line.width()) return;
  // The selected part in the selection's text colour, within the selection,
  // the rest in the text's colour outside it.
  QRegion plain(contents);
  QRegion selected;
  if (hasSelectedText()) {
    const int start = selectionStart();
    const int end = start + static_cast<int>(selectedText().size());
    const QRect span(QPoint(line.x() + qRound(textLine.cursorToX(start)), contents.top()),
                     QPoint(line.x() + qRound(textLine.cursorToX(end)) - 1, contents.bottom()));
    selected = QRegion(span) & QRegion(contents);
    plain -= selected;
  }
  // On the line edit's baseline, the font's ascent below the line's top.
  const qreal baseline = line.y() + metrics.ascent();
  QPainter painter(this);
  // Struck once for each whole device pixel a pixel of the layout spans (a
  // half rounded up), each time one device pixel further right; the font's
  // letter spacing keeps the characters apart after it.
  const qreal ratio = devicePixelRatioF();
  const int strikes = boldStrikes(ratio);
  const auto strike = [&](const QRegion& region, QPalette::ColorRole role) {
    if (region.isEmpty()) return;
    painter.setClipRegion(region);
    painter.setPen(palette().color(role));
    for (int step = 1; step <= strikes; ++step)
      layout.draw(&painter, QPointF(line.x() + step / ratio, baseline - textLine.ascent()));
  };
  strike(plain, QPalette::Text);
  strike(selected, QPalette::HighlightedText);
}

}  // namespace velunor
