#include "lineedit/line_layout.h"

#include <QTextOption>
#include <algorithm>
#include <climits>

#include "lineedit/line_edit_text.h"

namespace velunor {
namespace {

// Texts up to this length are laid out whole, as a line edit lays them out;
// longer ones only around the cursor, this far on either side.
constexpr int kWholeLayout = 4096;
constexpr int kWindowReach = 1024;

}  // namespace

LineLayout::LineLayout() = default;
LineLayout::~LineLayout() = default;

void LineLayout::reset() {
  layout_.reset();
  shown_.reset();
}

int LineLayout::place(int position) const {
  return std::clamp(position - from_, 0, to_ - from_) + composedShift_;
}

// The laid-out line: the whole text when short, else a window around the
// cursor. A new window keeps what the last paint showed where it was: by a
// character both windows hold, or by the cursor when the text changed.
void LineLayout::update(const LineEditText& text, const QFont& font,
                        const QList<QTextLayout::FormatRange>& preeditFormats) {
  // 1. What the scroll and the cursor's place read of the text.
  const int size = text.size();
  const int cursor = text.cursor();
  size_ = size;
  rightToLeft_ = text.isRightToLeft();
  composedShift_ = text.isComposing() ? text.preeditCursor() : 0;
  const bool whole = size <= kWholeLayout;
  const bool textSame = revision_ == text.revision();
  const bool cursorInside = whole || ((cursor >= from_ + kWindowReach / 2 || from_ == 0) &&
                                      (cursor <= to_ - kWindowReach / 2 || to_ == size));
  const int composedAt = text.preeditPosition();
  if (layout_ && textSame && cursorInside && preedit_ == text.preedit() &&
      composedAt_ == (text.isComposing() ? composedAt : composedAt_)) {
    cursor_ = place(cursor);
    return;
  }

  // 2. The window: cluster boundaries around the cursor.
  int from = 0;
  int to = size;
  if (!whole) {
    from = cursor - kWindowReach <= 0 ? 0 : text.previousCharacter(cursor - kWindowReach);
    to = cursor + kWindowReach >= size ? size : text.nextCharacter(cursor + kWindowReach);
  }
  // 3. The shown text: control characters and line breaks as blanks.
  QString shown = text.text().mid(from, to - from);
  for (QChar& c : shown) c = LineEditText::shown(c);
  auto fresh = std::make_shared<QTextLayout>(shown, font);
  // A whole text reads in the direction of its first strong character,
  // what is composed included; a window in that of the whole text.
  QTextOption option;
  if (!whole) option.setTextDirection(rightToLeft_ ? Qt::RightToLeft : Qt::LeftToRight);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  fresh->setTextOption(option);
  fresh->setCacheEnabled(true);
  // 4. What is being composed, at the cursor, in the method's own look.
  if (text.isComposing() && composedAt >= from && composedAt <= to) {
    fresh->setPreeditArea(composedAt - from, text.preedit());
    QList<QTextLayout::FormatRange> formats = preeditFormats;
    for (QTextLayout::FormatRange& range : formats) range.start += composedAt - from;
    fresh->setFormats(formats);
  }
  fresh->beginLayout();
  fresh->createLine();
  fresh->endLayout();
  // 5. Keep the picture still across windows.
  if (shown_ && !whole) {
    const QTextLine oldLine = shown_->lineAt(0);
    const QTextLine newLine = fresh->lineAt(0);
    const int common = std::max(from, shownFrom_);
    if (shownRevision_ != text.revision()) {
      scroll_ = qRound(newLine.cursorToX(cursor - from)) - cursorScreenX_;
    } else if (common <= std::min(to, shownTo_)) {
      scroll_ = shownScroll_ +
                qRound(newLine.cursorToX(common - from) - oldLine.cursorToX(common - shownFrom_));
    } else {
      scroll_ = from > shownFrom_ ? INT_MIN / 4 : INT_MAX / 4;
    }
  } else if (shown_ && shownFrom_ != 0) {
    scroll_ = qRound(fresh->lineAt(0).cursorToX(cursor)) - cursorScreenX_;
  }
  layout_ = std::move(fresh);
  from_ = from;
  to_ = to;
  revision_ = text.revision();
  preedit_ = text.preedit();
  composedAt_ = text.isComposing() ? composedAt : cursor;
  cursor_ = place(cursor);
}

// Scrolls the way a line edit does, from where the last paint left the
// text: a text that fits is aligned to its side; one that does not scrolls
// only when the cursor would leave the box, and never shows room past its
// end.
int LineLayout::scrollFor(int width) const {
  const QTextLine textLine = line();
  const int cursorX = qRound(textLine.cursorToX(cursor_));
  const int naturalWidth = qRound(textLine.naturalTextWidth()) + 1;
  const int widthUsed = holdsAll() ? naturalWidth : INT_MAX / 2;
  if (widthUsed <= width) return rightToLeft_ ? widthUsed - width + 1 : 0;
  if (cursorX - scroll_ >= width) return cursorX - width + 1;
  if (cursorX - scroll_ < 0 && scroll_ < widthUsed) return cursorX;
  if (to_ == size_ && naturalWidth - scroll_ < width) return naturalWidth - width + 1;
  return from_ == 0 ? std::max(0, scroll_) : scroll_;
}

void LineLayout::scrollTo(int scroll) {
  scroll_ = scroll;
  cursorScreenX_ = qRound(line().cursorToX(cursor_)) - scroll_;
  shown_ = layout_;
  shownFrom_ = from_;
  shownTo_ = to_;
  shownRevision_ = revision_;
  shownScroll_ = scroll_;
}

}  // namespace velunor
