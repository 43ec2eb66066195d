// A one-line input box for texts of any length. It edits like a line edit
// (cursor, selection, clipboard, undo, input methods, drops, a screen
// reader's text interface) but lays out only the part of the text it shows,
// so a pasted text of millions of characters costs no more to type in, paint
// or blink over than a short one.
#pragma once

#include <QBasicTimer>
#include <QClipboard>
#include <QPoint>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include "lineedit/line_edit_text.h"
#include "lineedit/line_layout.h"

class QStyleOptionFrame;

namespace velunor {

class LongLineEdit final : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
  Q_PROPERTY(int cursorPosition READ cursorPosition WRITE setCursorPosition)

 public:
  explicit LongLineEdit(QWidget* parent = nullptr);
  ~LongLineEdit() override;

  QString text() const { return model_.text(); }
  void setText(const QString& text);  // as the program sets it: no undo
  void clear();                       // as a user clears it: undoable

  int cursorPosition() const { return model_.cursor(); }
  void setCursorPosition(int position);
  bool hasSelectedText() const { return model_.hasSelection(); }
  QString selectedText() const { return model_.selectedText(); }
  int selectionStart() const { return model_.hasSelection() ? model_.selectionStart() : -1; }
  int selectionEnd() const { return model_.hasSelection() ? model_.selectionEnd() : -1; }
  void setSelection(int start, int length);
  void selectAll();
  void deselect();

  // Edits as a user makes them; a key, the context menu and a call alike.
  void insert(const QString& text);
  void backspace();
  void del();
  void undo();
  void redo();
  void cut();
  void copy() const;
  void paste();
  void deleteSelection();
  bool isUndoAvailable() const { return model_.canUndo(); }
  bool isRedoAvailable() const { return model_.canRedo(); }

  // Where the text position is drawn, in the box's coordinates, and which
  // position is nearest a point; a position out of sight has no rectangle.
  QRect characterRect(int position) const;
  int positionAt(QPoint point) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  void textChanged(const QString& text);
  void cursorPositionChanged(int oldPosition, int newPosition);
  void selectionChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  struct Snapshot;
  Snapshot snapshot() const;
  template <class Change>
  void change(Change&& makeIt);
  void finish(const Snapshot& before);
  void runKey(QKeyEvent* event);
  void initStyleOption(QStyleOptionFrame* option) const;
  QRect contentsArea() const;
  void layOut();
  int lineTop() const;
  int layoutPosition(int x) const;  // in the line as laid out, composition and all
  int xToPosition(int x) const;     // in the text
  QRect controlRect(int position) const;
  void restartBlinking();
  bool blinksOverSelection() const;
  void copyTo(QClipboard::Mode mode) const;
  void pasteFrom(QClipboard::Mode mode);
  bool pressOnComposition(QMouseEvent* event);

  LineEditText model_;
  LineLayout line_;        // what is shown of the text, laid out after every change
  int vscroll_ = 0;        // the top of the text, as the last paint placed it
  bool scrollDue_ = true;  // changed since the last paint
  QList<QTextLayout::FormatRange> preeditFormats_;
  bool hideCursor_ = false;     // the input method draws its own
  int dropPosition_ = -1;       // where a text dragged over the box would go
  bool cursorVisible_ = false;  // shown at all: focus, or a selection in some styles
  bool cursorShown_ = false;    // the blink's phase
  bool blinking_ = false;       // while the box has focus
  QPoint pressPoint_;
  QBasicTimer blinkTimer_;
  QBasicTimer tripleClickTimer_;
  QPoint tripleClickPoint_;
};

}  // namespace velunor
