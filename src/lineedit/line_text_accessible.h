// What assistive technology reads in a one-line box, Qt's line edit or the
// input box alike: its value, its selection and its cursor.
#pragma once

#include <QAccessibleWidget>

namespace velunor {

// Edit has to offer QLineEdit's names for text, selection and cursor. The calls bind at compile
// time, so two widgets that share no closer base than QWidget can both use this class. Nothing is
// cached: each answer is read from the widget when asked.
template <class Edit>
class LineTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit LineTextAccessible(Edit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return edit()->text();
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // The text interface is a second base, at its own address within the object. The cast moves
    // the pointer there, which a plain `this` passed through void* would not do.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && edit()->hasSelectedText()) {
      *startOffset = edit()->selectionStart();
      *endOffset = edit()->selectionEnd();
    }
  }
  int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int) override { edit()->deselect(); }
  void setSelection(int, int startOffset, int endOffset) override {
    // Offsets become a start and a length, so 7 and 3 pass on as 7 and -4, a selection made
    // backwards.
    edit()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return edit()->cursorPosition(); }
  void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
  QString text(int startOffset, int endOffset) const override {
    return edit()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(edit()->text().size()); }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

 protected:
  // The cast holds because the constructor takes nothing but an Edit.
  Edit* edit() const { return static_cast<Edit*>(widget()); }
};

}  // namespace velunor
