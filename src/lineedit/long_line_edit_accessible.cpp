/*
 * Gives a screen reader or other assistive client access to a LongLineEdit through Qt's
 * accessibility interfaces. The installer registers a factory, which makes a
 * LongLineEditAccessible for an object of that class. Edits arriving there go through replaceText,
 * which selects a range and then inserts or deletes as a user would. Searches for text before, at
 * or after an offset go through around, which copies the text or a window of it into a TextPart,
 * runs Qt's own search on that and shifts the offsets found back to the whole text.
 */
#include "lineedit/long_line_edit_accessible.h"

#include <algorithm>
#include <utility>

#include "lineedit/line_text_accessible.h"
#include "lineedit/long_line_edit.h"

namespace velunor {
namespace {

// Characters on either side of an offset in which a reader's character,
// word or sentence is sought, so that a caret move in a text of millions of
// characters does not examine all of them.
constexpr int kNeighbourhood = 4096;

// A part of the text with Qt's own way of finding characters, words and
// sentences in it.
class TextPart final : public QAccessibleTextInterface {
 public:
  explicit TextPart(QString text) : text_(std::move(text)) {}
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // Qt's default boundary searches read their text through this method and characterCount, so
  // these two carry the real content; the other overrides are only there because the interface
  // declares them pure virtual.
  QString text(int startOffset, int endOffset) const override {
    return text_.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(text_.size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

 private:
  QString text_;
};

class LongLineEditAccessible final : public LineTextAccessible<LongLineEdit>,
                                     public QAccessibleEditableTextInterface {
 public:
  explicit LongLineEditAccessible(LongLineEdit* edit) : LineTextAccessible(edit) {}

  using LineTextAccessible::text;
  // A new value goes through replaceText rather than the box's own setText, so the user can undo
  // it.
  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value)
      replaceText(0, characterCount(), text);
    else
      QAccessibleWidget::setText(t, text);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.selectableText = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast must come before the pointer becomes void*, since the editable interface is a
    // second base at its own address within the object.
    if (t == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return LineTextAccessible::interface_cast(t);
  }

  // Where characters are on the screen, and which is at a point.
  QRect characterRect(int offset) const override {
    const QRect rect = edit()->characterRect(offset);
    // The size survives the move to screen coordinates, but an invalid rectangle has to stay empty
    // instead of gaining a place on the screen.
    return rect.isValid() ? QRect(edit()->mapToGlobal(rect.topLeft()), rect.size()) : QRect();
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = edit()->mapFromGlobal(point);
    // positionAt answers with the nearest position even for a point elsewhere, so the bounds check
    // is what yields -1 outside the box.
    return edit()->rect().contains(local) ? edit()->positionAt(local) : -1;
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    // The end is visited first so that the cursor is left at the start; this moves the real
    // cursor, not just the view.
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
  }

  // A character, word or sentence is sought around the offset only; a line
  // is the whole text.
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                           int* endOffset) const override {
    return around(offset, type, startOffset, endOffset,
                  &QAccessibleTextInterface::textBeforeOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                          int* endOffset) const override {
    return around(offset, type, startOffset, endOffset, &QAccessibleTextInterface::textAfterOffset);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                       int* endOffset) const override {
    return around(offset, type, startOffset, endOffset, &QAccessibleTextInterface::textAtOffset);
  }

  // Editing, each as a user's edit: an undo step, and a change of the value.
  void deleteText(int startOffset, int endOffset) override {
    replaceText(startOffset, endOffset, {});
  }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    // With equal offsets the selection is empty, which is how insertText places its text without
    // replacing anything.
    edit()->setSelection(startOffset, endOffset - startOffset);
    if (text.isEmpty())
      edit()->deleteSelection();
    else
      edit()->insert(text);
  }

 private:
  using Seek = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*,
                                                     int*) const;
  // The seek is called on a TextPart, which inherits Qt's searches; called on this object it would
  // dispatch back to the overrides above and recurse without end.
  QString around(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset,
                 Seek seek) const {
    const QString text = edit()->text();
    const auto size = static_cast<int>(text.size());
    const bool near = type == QAccessible::CharBoundary || type == QAccessible::WordBoundary ||
                      type == QAccessible::SentenceBoundary;
    // Up to 8192 characters a window would save nothing, and other boundary types, such as a line,
    // need the whole text.
    if (!near || size <= 2 * kNeighbourhood) {
      const TextPart whole(text);
      return (whole.*seek)(offset, type, startOffset, endOffset);
    }
    // For offset 10000 in a text of a million, the window runs from 5904 to 14096 and the search
    // starts at 4096 within it. A word found there at 4094 to 4099 is reported as 9998 to 10003.
    int from = std::clamp(offset - kNeighbourhood, 0, size);
    int to = std::clamp(offset + kNeighbourhood, 0, size);
    // Neither edge may split a surrogate pair, so the window grows by one unit where an edge falls
    // before a low surrogate.
    if (from > 0 && text[from].isLowSurrogate()) --from;
    if (to < size && text[to].isLowSurrogate()) ++to;
    const TextPart part(text.mid(from, to - from));
    QString found = (part.*seek)(offset - from, type, startOffset, endOffset);
    // A negative offset means nothing was found and must not be shifted into a plausible position.
    if (*startOffset >= 0) *startOffset += from;
    if (*endOffset >= 0) *endOffset += from;
    return found;
  }
};

// Returning null for other objects lets Qt go on to its other factories.
QAccessibleInterface* longLineEditAccessible(const QString&, QObject* object) {
  auto* edit = qobject_cast<LongLineEdit*>(object);
  return edit == nullptr ? nullptr : new LongLineEditAccessible(edit);
}

}  // namespace

void installLongLineEditAccessible() {
  // The initializer of a local static runs once, even when several threads call, so later calls do
  // nothing.
  static const bool installed = [] {
    QAccessible::installFactory(longLineEditAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace velunor
