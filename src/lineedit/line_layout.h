// What an input box shows of its text: the line laid out (all of a short
// text, a window around the cursor of a long one, with what is being
// composed) and how far it is scrolled. The box brings it up to date after
// every change of its text, cursor, composition or font; reading it changes
// nothing.
#pragma once

#include <QFont>
#include <QList>
#include <QTextLayout>
#include <cstdint>
#include <memory>

namespace velunor {

class LineEditText;

class LineLayout {
 public:
  LineLayout();
  ~LineLayout();

  // Lays the line out again where the text, the cursor's window or the
  // composition has changed, keeping what is on screen where it was.
  void update(const LineEditText& text, const QFont& font,
              const QList<QTextLayout::FormatRange>& preeditFormats);
  // The font or style changed: the next update lays the line out afresh,
  // with nothing on screen to keep still.
  void reset();

  const QTextLayout& layout() const { return *layout_; }
  QTextLine line() const { return layout_->lineAt(0); }
  // The text laid out is [from, to).
  int from() const { return from_; }
  int to() const { return to_; }
  bool holds(int position) const { return position >= from_ && position <= to_; }
  bool holdsAll() const { return from_ == 0 && to_ == size_; }
  // The cursor's place in the line, within what is composed.
  int cursor() const { return cursor_; }
  // A text position's place in the line, moved into what is composed as
  // the cursor is.
  int place(int position) const;

  // Pixels of the line left of the text area, as the last paint placed it.
  int scroll() const { return scroll_; }
  // Where a line edit scrolls to show the cursor in `width` pixels, from
  // where the last paint left the line.
  int scrollFor(int width) const;
  // A paint's scroll. What it shows is kept, for a line laid out again
  // before the next paint to keep it still.
  void scrollTo(int scroll);

 private:
  std::shared_ptr<const QTextLayout> layout_;
  int from_ = 0;
  int to_ = 0;
  std::uint64_t revision_ = ~std::uint64_t{0};
  // What the last paint showed: its line, window, text and scroll, and
  // where it drew the cursor.
  std::shared_ptr<const QTextLayout> shown_;
  int shownFrom_ = 0;
  int shownTo_ = 0;
  std::uint64_t shownRevision_ = 0;
  int shownScroll_ = 0;
  int cursorScreenX_ = 0;
  int composedAt_ = 0;  // where the composition stood, or the cursor
  QString preedit_;
  // Of the text as last updated.
  int size_ = 0;
  bool rightToLeft_ = false;
  int composedShift_ = 0;  // the cursor's place within what is composed
  int cursor_ = 0;
  int scroll_ = 0;
};

}  // namespace velunor
