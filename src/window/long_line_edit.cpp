#include "window/long_line_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <initializer_list>

#include "window/long_line_edit_accessible.h"

namespace velunor {
namespace {

// A line edit's margins around its text, in pixels.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
// How much text a step or a measure looks at first; it looks wider when
// that is not enough.
constexpr int kFirstReach = 256;
// Characters on either side of a cursor step that only give it context.
constexpr int kContext = 32;
// Input methods see the whole text up to twice this length, a window of it
// beyond.
constexpr int kSurroundingReach = 1024;
// The most text laid out to fill the box: only characters that take no room
// (joiners, combining marks by the thousand) ever need as much.
constexpr int kFarthestReach = 1 << 16;

int length(const QString& text) {
  return static_cast<int>(text.size());
}

// Widens [from, to) so that it splits no surrogate pair.
void keepPairs(const QString& text, int& from, int& to) {
  if (from > 0 && from < length(text) && text[from].isLowSurrogate()) --from;
  if (to > 0 && to < length(text) && text[to].isLowSurrogate()) ++to;
}

// The shown form of text[from, to) laid out on one line: control characters
// and line breaks show as blanks, and an input method's text being composed
// stands at `preeditAt`.
std::unique_ptr<QTextLayout> layOut(const QString& text, int from, int to, const QFont& font,
                                    int preeditAt = -1, const QString& preedit = {},
                                    const QList<QTextLayout::FormatRange>& formats = {}) {
  QString shown = text.mid(from, to - from);
  for (QChar& c : shown)
    if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
      c = QLatin1Char(' ');
  auto layout = std::make_unique<QTextLayout>(shown, font);
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setWrapMode(QTextOption::NoWrap);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  if (preeditAt >= 0) {
    layout->setPreeditArea(preeditAt, preedit);
    layout->setFormats(formats);
  }
  layout->beginLayout();
  layout->createLine();
  layout->endLayout();
  return layout;
}

// Where a cursor step from `position` lands: the next or previous character
// or word. It looks at the text around the position, wider and wider until
// the step ends well inside what it looked at.
int step(const QString& text, int position, QTextLayout::CursorMode mode, bool forward) {
  const int size = length(text);
  for (int reach = kFirstReach;; reach *= 4) {
    int from = std::max(0, position - (forward ? kContext : reach));
    int to = std::min(size, position + (forward ? reach : kContext));
    keepPairs(text, from, to);
    QTextLayout layout(text.mid(from, to - from));
    const int inLayout = forward ? layout.nextCursorPosition(position - from, mode)
                                 : layout.previousCursorPosition(position - from, mode);
    const int landed = from + inLayout;
    if (forward ? (to == size || landed < to - kContext) : (from == 0 || landed > from + kContext))
      return landed;
  }
}

bool matchesAny(const QKeyEvent* event, std::initializer_list<QKeySequence::StandardKey> keys) {
  return std::any_of(keys.begin(), keys.end(),
                     [event](QKeySequence::StandardKey key) { return event->matches(key); });
}

// A key that types its text, as a line edit takes it: Ctrl and Ctrl+Shift
// are commands, but Ctrl+Alt is AltGr on some keyboards.
bool isTyped(const QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty()) return false;
  const QChar first = text.front();
  if (first.category() == QChar::Other_Format) return true;  // ZWJ and the like, by Ctrl+Shift
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
    return false;
  return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
         (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

// Whether Left and Right end a selection at its edge, as most keyboard
// schemes have it, or one character from the cursor, as the Windows scheme
// has it. Qt tells the scheme to its own line edit only: ask one, once.
bool arrowsEndASelectionAtItsEdge() {
  static const bool atTheEdge = [] {
    QLineEdit probe(QStringLiteral("abc"));
    probe.setSelection(0, 2);  // the cursor at 2
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&probe, &left);
    return probe.cursorPosition() == 0;
  }();
  return atTheEdge;
}

}  // namespace

struct LongLineEdit::Snapshot {
  std::uint64_t revision;
  int cursor;
  int anchor;
};

LongLineEdit::LongLineEdit(QWidget* parent) : QWidget(parent) {
  installLongLineEditAccessible();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_Hover);
  setAttribute(Qt::WA_MacShowFocusRect);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  setBackgroundRole(QPalette::Base);
  setCursor(Qt::IBeamCursor);
  setAcceptDrops(true);
}

LongLineEdit::~LongLineEdit() = default;

// ---------------------------------------------------------------------------
// Editing

// One change through the model, then what follows every change.
template <class Change>
void LongLineEdit::change(Change&& makeIt) {
  const Snapshot before = snapshot();
  makeIt();
  finish(before);
}

LongLineEdit::Snapshot LongLineEdit::snapshot() const {
  return {model_.revision(), model_.cursor(), model_.anchor()};
}

// After every change: keep the cursor in sight, repaint, tell listeners.
// The text's change is told last, for its handler may open a dialog.
void LongLineEdit::finish(const Snapshot& before) {
  const bool textChanged = model_.revision() != before.revision;
  const bool cursorMoved = model_.cursor() != before.cursor;
  const bool selectionChanged =
      (model_.cursor() != before.cursor || model_.anchor() != before.anchor) &&
      (model_.hasSelection() || before.cursor != before.anchor);
  if (textChanged || cursorMoved) scrollToCursor();
  if (hasFocus()) restartBlinking();
  update();
  // Each change as it was made, so that a reader says what was typed.
  for (const LineEditText::Change& change : model_.takeChanges()) {
    if (change.insertion) {
      QAccessibleTextInsertEvent event(this, change.position, change.text);
      QAccessible::updateAccessibility(&event);
    } else {
      QAccessibleTextRemoveEvent event(this, change.position, change.text);
      QAccessible::updateAccessibility(&event);
    }
  }
  if (cursorMoved) {
    QAccessibleTextCursorEvent event(this, model_.cursor());
    QAccessible::updateAccessibility(&event);
    emit cursorPositionChanged(before.cursor, model_.cursor());
  }
  if (selectionChanged) {
    QAccessibleTextSelectionEvent event(this, model_.selectionStart(), model_.selectionEnd());
    event.setCursorPosition(model_.cursor());
    QAccessible::updateAccessibility(&event);
    emit this->selectionChanged();
  }
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
  if (textChanged) emit this->textChanged(model_.text());
}

void LongLineEdit::setText(const QString& text) {
  change([&] { model_.setText(text); });
}

void LongLineEdit::setCursorPosition(int position) {
  change([&] { model_.moveCursor(position, false); });
}

void LongLineEdit::setSelection(int start, int length) {
  change([&] { model_.setSelection(start, start + length); });
}

void LongLineEdit::selectAll() {
  change([&] { model_.selectAll(); });
}

void LongLineEdit::deselect() {
  change([&] { model_.moveCursor(model_.cursor(), false); });
}

void LongLineEdit::insert(const QString& text) {
  change([&] { model_.insert(text); });
}

void LongLineEdit::undo() {
  change([&] { model_.undo(); });
}

void LongLineEdit::redo() {
  change([&] { model_.redo(); });
}

void LongLineEdit::copy() const {
  if (model_.hasSelection()) QGuiApplication::clipboard()->setText(model_.selectedText());
}

void LongLineEdit::cut() {
  if (!model_.hasSelection()) return;
  copy();
  change([&] { model_.removeSelectionAsStep(); });
}

void LongLineEdit::deleteSelection() {
  change([&] { model_.removeSelection(); });
}

void LongLineEdit::paste() {
  const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
  if (pasted.isEmpty() && !model_.hasSelection()) return;
  change([&] { model_.insertAsStep(pasted); });
}

void LongLineEdit::copyToSelectionClipboard() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->supportsSelection() && model_.hasSelection())
    clipboard->setText(model_.selectedText(), QClipboard::Selection);
}

// ---------------------------------------------------------------------------
// Keys

bool LongLineEdit::event(QEvent* event) {
  // Editing keys belong to the box before any shortcut of the window, the
  // same keys a line edit claims.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    const bool plain = modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier ||
                       modifiers == Qt::KeypadModifier;
    const bool ours = matchesAny(key, {QKeySequence::Copy,
                                       QKeySequence::Paste,
                                       QKeySequence::Cut,
                                       QKeySequence::Undo,
                                       QKeySequence::Redo,
                                       QKeySequence::SelectAll,
                                       QKeySequence::MoveToNextWord,
                                       QKeySequence::MoveToPreviousWord,
                                       QKeySequence::MoveToStartOfLine,
                                       QKeySequence::MoveToEndOfLine,
                                       QKeySequence::MoveToStartOfBlock,
                                       QKeySequence::MoveToEndOfBlock,
                                       QKeySequence::MoveToStartOfDocument,
                                       QKeySequence::MoveToEndOfDocument,
                                       QKeySequence::SelectStartOfLine,
                                       QKeySequence::SelectEndOfLine,
                                       QKeySequence::SelectStartOfBlock,
                                       QKeySequence::SelectEndOfBlock,
                                       QKeySequence::SelectStartOfDocument,
                                       QKeySequence::SelectEndOfDocument}) ||
                      (plain && (key->key() < Qt::Key_Escape || key->key() == Qt::Key_Delete ||
                                 key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Home ||
                                 key->key() == Qt::Key_End || key->key() == Qt::Key_Left ||
                                 key->key() == Qt::Key_Right));
    if (ours) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void LongLineEdit::keyPressEvent(QKeyEvent* event) {
  const Snapshot before = snapshot();
  if (!editKey(event) && !moveKey(event)) {
    event->ignore();  // Enter, Escape and the window's own keys go on
    return;
  }
  event->accept();
  copyToSelectionClipboard();  // a selection made by keys is the X11 selection too
  finish(before);
}

bool LongLineEdit::editKey(QKeyEvent* event) {
  const QString& text = model_.text();
  const int cursor = model_.cursor();
  if (event == QKeySequence::Undo) {
    model_.undo();
  } else if (event == QKeySequence::Redo) {
    model_.redo();
  } else if (event == QKeySequence::Copy) {
    copy();
  } else if (event == QKeySequence::Cut) {
    if (!model_.hasSelection()) return true;
    copy();
    model_.removeSelectionAsStep();
  } else if (event == QKeySequence::Paste) {
    model_.insertAsStep(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
  } else if (event == QKeySequence::SelectAll) {
    model_.selectAll();
  } else if (event == QKeySequence::Delete) {
    if (model_.hasSelection())
      model_.removeSelection();
    else
      model_.remove(cursor, step(text, cursor, QTextLayout::SkipCharacters, true));
  } else if (event == QKeySequence::DeleteEndOfWord) {
    if (model_.hasSelection())
      model_.removeSelection();
    else
      model_.remove(cursor, step(text, cursor, QTextLayout::SkipWords, true));
  } else if (event == QKeySequence::DeleteStartOfWord) {
    if (model_.hasSelection())
      model_.removeSelection();
    else
      model_.remove(step(text, cursor, QTextLayout::SkipWords, false), cursor);
  } else if (event->key() == Qt::Key_Backspace &&
             !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
    if (model_.hasSelection()) {
      model_.removeSelection();
    } else if (cursor > 0) {
      // One code point back, as a line edit deletes, not a whole cluster.
      const int back =
          cursor > 1 && text[cursor - 1].isLowSurrogate() && text[cursor - 2].isHighSurrogate() ? 2
                                                                                                : 1;
      model_.remove(cursor - back, cursor);
    }
  } else if (isTyped(event)) {
    model_.insert(event->text());
  } else {
    return false;
  }
  return true;
}

bool LongLineEdit::moveKey(QKeyEvent* event) {
  const QString& text = model_.text();
  const int cursor = model_.cursor();
  const auto next = [&](QTextLayout::CursorMode mode) { return step(text, cursor, mode, true); };
  const auto previous = [&](QTextLayout::CursorMode mode) {
    return step(text, cursor, mode, false);
  };
  const bool toTheEdge = model_.hasSelection() && arrowsEndASelectionAtItsEdge();
  if (event == QKeySequence::MoveToNextChar) {
    model_.moveCursor(toTheEdge ? model_.selectionEnd() : next(QTextLayout::SkipCharacters), false);
  } else if (event == QKeySequence::MoveToPreviousChar) {
    model_.moveCursor(toTheEdge ? model_.selectionStart() : previous(QTextLayout::SkipCharacters),
                      false);
  } else if (event == QKeySequence::SelectNextChar) {
    model_.moveCursor(next(QTextLayout::SkipCharacters), true);
  } else if (event == QKeySequence::SelectPreviousChar) {
    model_.moveCursor(previous(QTextLayout::SkipCharacters), true);
  } else if (event == QKeySequence::MoveToNextWord) {
    model_.moveCursor(next(QTextLayout::SkipWords), false);
  } else if (event == QKeySequence::MoveToPreviousWord) {
    model_.moveCursor(previous(QTextLayout::SkipWords), false);
  } else if (event == QKeySequence::SelectNextWord) {
    model_.moveCursor(next(QTextLayout::SkipWords), true);
  } else if (event == QKeySequence::SelectPreviousWord) {
    model_.moveCursor(previous(QTextLayout::SkipWords), true);
  } else if (matchesAny(event, {QKeySequence::MoveToStartOfLine, QKeySequence::MoveToStartOfBlock,
                                QKeySequence::MoveToStartOfDocument})) {
    model_.moveCursor(0, false);
  } else if (matchesAny(event, {QKeySequence::MoveToEndOfLine, QKeySequence::MoveToEndOfBlock,
                                QKeySequence::MoveToEndOfDocument})) {
    model_.moveCursor(length(text), false);
  } else if (matchesAny(event, {QKeySequence::SelectStartOfLine, QKeySequence::SelectStartOfBlock,
                                QKeySequence::SelectStartOfDocument})) {
    model_.moveCursor(0, true);
  } else if (matchesAny(event, {QKeySequence::SelectEndOfLine, QKeySequence::SelectEndOfBlock,
                                QKeySequence::SelectEndOfDocument})) {
    model_.moveCursor(length(text), true);
  } else if (event == QKeySequence::Deselect) {
    model_.moveCursor(cursor, false);
  } else {
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Input methods

void LongLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  const Snapshot before = snapshot();
  const bool replacing = event->replacementLength() != 0;
  // 1. Composing or committing takes the place of the selection; the
  //    committed text replaces what the method asks to replace.
  if (!event->preeditString().isEmpty() || !event->commitString().isEmpty() || replacing)
    model_.removeSelection();
  if (replacing) {
    const int start = model_.cursor() + event->replacementStart();
    model_.setSelection(start, start + event->replacementLength());
  }
  if (!event->commitString().isEmpty() || replacing) model_.insert(event->commitString());
  // 2. The text being composed, its cursor and its look.
  preedit_ = event->preeditString();
  preeditCursor_ = length(preedit_);
  preeditFormats_.clear();
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) {
      preeditCursor_ = attribute.start;
    } else if (attribute.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
      if (format.isValid()) preeditFormats_.append({attribute.start, attribute.length, format});
    } else if (attribute.type == QInputMethodEvent::Selection) {
      const int start = surroundingStart() + attribute.start;
      model_.setSelection(start, start + attribute.length);
    }
  }
  event->accept();
  scrollToCursor();  // what is being composed stays in sight
  finish(before);
}

// Input methods see the text around the cursor: all of it up to
// 2 * kSurroundingReach characters, a window of that size beyond. Every
// query measures from the same start, so the window is computed, not kept.
int LongLineEdit::surroundingStart() const {
  const QString& text = model_.text();
  if (length(text) <= 2 * kSurroundingReach) return 0;
  int from =
      std::clamp(model_.cursor() - kSurroundingReach, 0, length(text) - 2 * kSurroundingReach);
  int to = from;
  keepPairs(text, from, to);
  return from;
}

QVariant LongLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  const QString& text = model_.text();
  const int cursor = model_.cursor();
  const int from = surroundingStart();
  switch (query) {
    case Qt::ImEnabled:
      return isEnabled();
    case Qt::ImCursorRectangle:
      return cursorRect();
    case Qt::ImAnchorRectangle:
      return characterRect(model_.anchor());
    case Qt::ImFont:
      return font();
    case Qt::ImSurroundingText: {
      int to = std::min(length(text), from + 2 * kSurroundingReach);
      int start = from;
      keepPairs(text, start, to);
      return text.mid(from, to - from);
    }
    case Qt::ImCursorPosition:
      return cursor - from;
    case Qt::ImAnchorPosition:
      return std::clamp(model_.anchor() - from, 0, 2 * kSurroundingReach + 1);
    case Qt::ImAbsolutePosition:
      return cursor;
    case Qt::ImCurrentSelection:
      return model_.selectedText();
    case Qt::ImTextBeforeCursor: {
      int start = std::max(0, cursor - kSurroundingReach);
      int end = cursor;
      keepPairs(text, start, end);
      return text.mid(start, cursor - start);
    }
    case Qt::ImTextAfterCursor: {
      int start = cursor;
      int end = std::min(length(text), cursor + kSurroundingReach);
      keepPairs(text, start, end);
      return text.mid(cursor, end - cursor);
    }
    case Qt::ImMaximumTextLength:
      return QVariant();
    case Qt::ImReadOnly:
      return false;
    case Qt::ImHints:
      return static_cast<int>(inputMethodHints());
    default:
      return QWidget::inputMethodQuery(query);
  }
}

// ---------------------------------------------------------------------------
// Mouse, menu, drops

void LongLineEdit::mousePressEvent(QMouseEvent* event) {
  if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->commit();
  const Snapshot before = snapshot();
  const int position = positionAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton) {
    if (tripleClickTimer_.isActive() &&
        (event->position().toPoint() - tripleClickPoint_).manhattanLength() <
            QApplication::startDragDistance()) {
      model_.selectAll();  // a third click takes the whole line
    } else {
      model_.moveCursor(position, event->modifiers() & Qt::ShiftModifier);
    }
    selectingWithMouse_ = true;
  } else if (event->button() == Qt::MiddleButton &&
             QGuiApplication::clipboard()->supportsSelection()) {
    const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Selection);
    model_.moveCursor(position, false);
    model_.insertAsStep(pasted);
  } else {
    event->ignore();
    return;
  }
  finish(before);
}

void LongLineEdit::mouseMoveEvent(QMouseEvent* event) {
  if (!selectingWithMouse_ || !(event->buttons() & Qt::LeftButton)) return;
  const Snapshot before = snapshot();
  const QPoint point = event->position().toPoint();
  int position = positionAt(point);
  // Dragging past the left edge brings the text before it into sight.
  if (point.x() < lineRect().left() && viewStart_ > 0)
    position = step(model_.text(), viewStart_, QTextLayout::SkipCharacters, false);
  model_.moveCursor(position, true);
  finish(before);
}

void LongLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && selectingWithMouse_) {
    selectingWithMouse_ = false;
    copyToSelectionClipboard();
  }
}

void LongLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const Snapshot before = snapshot();
  // The word at the point, without the blanks after it.
  const QString& text = model_.text();
  const int position = positionAt(event->position().toPoint());
  const int start = step(text, std::min(position + 1, length(text)), QTextLayout::SkipWords, false);
  int end = step(text, start, QTextLayout::SkipWords, true);
  while (end > position && end > start && text[end - 1].isSpace()) --end;
  model_.setSelection(start, end);
  tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
  tripleClickPoint_ = event->position().toPoint();
  selectingWithMouse_ = false;
  copyToSelectionClipboard();
  finish(before);
}

void LongLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The same entries as any line edit, in Qt's words for them.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const auto add = [&](const char* name, QKeySequence::StandardKey key, bool enabled,
                       const std::function<void()>& run) {
    QString label = QCoreApplication::translate("QLineEdit", name);
    const QKeySequence sequence(key);
    if (!sequence.isEmpty()) label += u'\t' + sequence.toString(QKeySequence::NativeText);
    menu->addAction(label, this, run)->setEnabled(enabled);
  };
  const bool any = model_.hasSelection();
  add("&Undo", QKeySequence::Undo, model_.canUndo(), [this] { undo(); });
  add("&Redo", QKeySequence::Redo, model_.canRedo(), [this] { redo(); });
  menu->addSeparator();
  add("Cu&t", QKeySequence::Cut, any, [this] { cut(); });
  add("&Copy", QKeySequence::Copy, any, [this] { copy(); });
  add("&Paste", QKeySequence::Paste,
      !QGuiApplication::clipboard()->text(QClipboard::Clipboard).isEmpty(), [this] { paste(); });
  add("Delete", QKeySequence::UnknownKey, any, [this] { deleteSelection(); });
  menu->addSeparator();
  add("Select All", QKeySequence::SelectAll, !model_.text().isEmpty(), [this] { selectAll(); });
  menu->popup(event->globalPos());
}

void LongLineEdit::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasText()) event->acceptProposedAction();
}

// While a text is dragged over the box, a caret shows where it would go; the
// cursor and selection stay as they are unless it is dropped.
void LongLineEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (!event->mimeData()->hasText()) return;
  event->acceptProposedAction();
  dropPosition_ = positionAt(event->position().toPoint());
  update();
}

void LongLineEdit::dragLeaveEvent(QDragLeaveEvent*) {
  dropPosition_ = -1;
  update();
}

void LongLineEdit::dropEvent(QDropEvent* event) {
  dropPosition_ = -1;
  if (!event->mimeData()->hasText()) return;
  const Snapshot before = snapshot();
  model_.moveCursor(positionAt(event->position().toPoint()), false);
  model_.insertAsStep(event->mimeData()->text());
  event->acceptProposedAction();
  setFocus(Qt::MouseFocusReason);
  finish(before);
}

// ---------------------------------------------------------------------------
// Focus, blinking, size

void LongLineEdit::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
       reason == Qt::ShortcutFocusReason) &&
      !model_.hasSelection()) {
    selectAll();  // coming in by the keyboard takes the whole value
  }
  restartBlinking();
  update();
  QWidget::focusInEvent(event);
}

void LongLineEdit::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->commit();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) deselect();
  model_.endStep();
  blinkTimer_.stop();
  cursorShown_ = false;
  update();
  QWidget::focusOutEvent(event);
}

void LongLineEdit::restartBlinking() {
  cursorShown_ = true;
  const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
  if (flashTime >= 2)
    blinkTimer_.start(flashTime / 2, this);
  else
    blinkTimer_.stop();
}

void LongLineEdit::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blinkTimer_.timerId()) {
    cursorShown_ = !cursorShown_;
    update(cursorRect().adjusted(-2, 0, 2, 0));
  } else if (event->timerId() == tripleClickTimer_.timerId()) {
    tripleClickTimer_.stop();
  } else {
    QWidget::timerEvent(event);
  }
}

void LongLineEdit::resizeEvent(QResizeEvent* event) {
  scrollToCursor();
  QWidget::resizeEvent(event);
}

void LongLineEdit::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) scrollToCursor();
  update();
  QWidget::changeEvent(event);
}

void LongLineEdit::initStyleOption(QStyleOptionFrame* option) const {
  option->initFrom(this);
  option->rect = contentsRect();
  option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
  option->midLineWidth = 0;
  option->state |= QStyle::State_Sunken;
  option->features = QStyleOptionFrame::None;
}

QSize LongLineEdit::sizeHint() const {
  ensurePolished();
  const QFontMetrics metrics(font());
  const int height = std::max(metrics.height(), 14) + 2 * kVerticalMargin;
  const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
  QStyleOptionFrame option;
  initStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize LongLineEdit::minimumSizeHint() const {
  ensurePolished();
  const QFontMetrics metrics(font());
  const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
  const int width = metrics.maxWidth();
  QStyleOptionFrame option;
  initStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

// ---------------------------------------------------------------------------
// Showing the part of the text in sight

// The strip the text is drawn in, as a line edit places it.
QRect LongLineEdit::lineRect() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QFontMetrics metrics(font());
  const int top = contents.y() + (contents.height() - metrics.height() + 1) / 2;
  return {contents.x() + kHorizontalMargin, top, contents.width() - 2 * kHorizontalMargin,
          metrics.height()};
}

// The text from the first character shown on, laid out a little past the
// box's right edge (or to the end), with the text being composed.
const QTextLayout& LongLineEdit::shownLayout() const {
  if (layout_) return *layout_;
  const QString& text = model_.text();
  const int cursor = model_.cursor();
  const qreal width = lineRect().width();
  for (int reach = kFirstReach;; reach *= 4) {
    int from = viewStart_;
    int to = std::min(length(text), viewStart_ + reach);
    keepPairs(text, from, to);
    const bool composing = !preedit_.isEmpty() && cursor >= from && cursor <= to;
    // The method's own look for the composed text, or an underline.
    QList<QTextLayout::FormatRange> formats = preeditFormats_;
    if (formats.isEmpty()) {
      QTextLayout::FormatRange underline;
      underline.start = 0;
      underline.length = length(preedit_);
      underline.format.setFontUnderline(true);
      formats.append(underline);
    }
    for (QTextLayout::FormatRange& range : formats) range.start += cursor - from;
    layout_ = layOut(text, from, to, font(), composing ? cursor - from : -1, preedit_, formats);
    layoutEnd_ = to;
    if (to == length(text) || layout_->lineAt(0).naturalTextWidth() > 2 * width ||
        reach >= kFarthestReach)
      break;
  }
  return *layout_;
}

// Keeps the cursor in sight the way a line edit does: the text scrolls only
// when the cursor would leave the box, and a text that has grown shorter
// than the box is shown from where it fills the box.
void LongLineEdit::scrollToCursor() {
  const QString& text = model_.text();
  const int size = length(text);
  const int cursor = model_.cursor();
  const qreal room = lineRect().width() - style()->pixelMetric(QStyle::PM_TextCursorWidth);
  // Whether text[from, to) fits in `width`.
  const auto fits = [&](int from, int to, qreal width) {
    for (int reach = kFirstReach;; reach *= 4) {
      int end = std::min(to, from + reach);
      int start = from;
      keepPairs(text, start, end);
      const auto layout = layOut(text, start, end, font());
      if (layout->lineAt(0).cursorToX(end - start) > width) return false;
      if (end >= to) return true;
      if (reach >= kFarthestReach) return false;
    }
  };
  // The first character from which text[.., to) fits in `width`.
  const auto startFitting = [&](int to, qreal width) {
    for (int reach = kFirstReach;; reach *= 4) {
      int from = std::max(0, to - reach);
      int end = to;
      keepPairs(text, from, end);
      const auto layout = layOut(text, from, to, font());
      const QTextLine line = layout->lineAt(0);
      const qreal overflow = line.cursorToX(to - from) - width;
      if (overflow <= 0 && (from == 0 || reach >= kFarthestReach)) return from;
      if (overflow > 0) {
        int position = line.xToCursor(overflow, QTextLine::CursorBetweenCharacters);
        while (position < to - from && line.cursorToX(position) < overflow)
          position = layout->nextCursorPosition(position);
        return from + position;
      }
    }
  };
  // What is being composed before its cursor takes room at the cursor.
  const qreal composing = QFontMetricsF(font()).horizontalAdvance(preedit_.left(preeditCursor_));
  viewStart_ = std::min(viewStart_, size);
  if (cursor < viewStart_) {
    viewStart_ = cursor;
  } else if (!fits(viewStart_, cursor, room - composing)) {
    viewStart_ = startFitting(cursor, room - composing);
  }
  if (viewStart_ > 0 && fits(viewStart_, size, room - composing))
    viewStart_ = startFitting(size, room - composing);
  // Never between the halves of a surrogate pair.
  int from = viewStart_, to = viewStart_;
  keepPairs(text, from, to);
  viewStart_ = from;
  layout_.reset();
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::VisibleDataChanged);
    QAccessible::updateAccessibility(&event);
  }
}

// The text cursor as drawn, inside what is being composed if anything is.
QRect LongLineEdit::cursorRect() const {
  const QTextLayout& layout = shownLayout();
  const QRect line = lineRect();
  const int cursor = model_.cursor();
  const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth);
  if (cursor < viewStart_ || cursor > layoutEnd_)
    return {line.topLeft(), QSize(width, line.height())};
  const int at = cursor - viewStart_ + (preedit_.isEmpty() ? 0 : preeditCursor_);
  const qreal x = layout.lineAt(0).cursorToX(at);
  return QRectF(line.x() + x, line.y(), width, line.height()).toAlignedRect();
}

QRect LongLineEdit::characterRect(int position) const {
  const QTextLayout& layout = shownLayout();
  if (position < viewStart_ || position > layoutEnd_) return {};
  const QRect line = lineRect();
  const QTextLine textLine = layout.lineAt(0);
  const int at = position - viewStart_;
  const qreal left = textLine.cursorToX(at);
  const qreal right = at < layoutEnd_ - viewStart_ ? textLine.cursorToX(at + 1) : left + 1;
  if (left > line.width()) return {};
  return QRectF(line.x() + left, line.y(), std::max<qreal>(right - left, 1), line.height())
      .toAlignedRect();
}

int LongLineEdit::positionAt(QPoint point) const {
  const QTextLayout& layout = shownLayout();
  const int at = layout.lineAt(0).xToCursor(point.x() - lineRect().x());
  return std::min(viewStart_ + at, layoutEnd_);
}

void LongLineEdit::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  const QRect line = lineRect();
  painter.setClipRect(contents);
  const QTextLayout& layout = shownLayout();
  const QFontMetrics metrics(font());
  const QPoint origin =
      line.topLeft() - QPoint(0, qRound(layout.lineAt(0).ascent()) - metrics.ascent());
  const QPalette& colours = palette();
  QList<QTextLayout::FormatRange> selections;
  if (model_.hasSelection()) {
    const int start = std::max(model_.selectionStart(), viewStart_) - viewStart_;
    const int end = std::min(model_.selectionEnd(), layoutEnd_) - viewStart_;
    if (end > start) {
      QTextLayout::FormatRange range;
      range.start = start;
      range.length = end - start;
      range.format.setBackground(colours.brush(QPalette::Highlight));
      range.format.setForeground(colours.brush(QPalette::HighlightedText));
      selections.append(range);
    }
  }
  painter.setPen(colours.color(QPalette::Text));
  layout.draw(&painter, origin, selections, contents);
  const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth);
  if (cursorShown_ && hasFocus() && model_.cursor() >= viewStart_ &&
      model_.cursor() <= layoutEnd_) {
    const int at = model_.cursor() - viewStart_ + (preedit_.isEmpty() ? 0 : preeditCursor_);
    layout.drawCursor(&painter, origin, at, cursorWidth);
  }
  if (dropPosition_ >= viewStart_ && dropPosition_ <= layoutEnd_)
    layout.drawCursor(&painter, origin, dropPosition_ - viewStart_, cursorWidth);
}

}  // namespace velunor
