/*
 * Turns keys, mouse, menu, drops, input methods and program calls into calls on model_, which
 * holds the text, cursor, selection and history. A snapshot is taken before the model is touched,
 * and finish() compares it with the result, lays the line out again and tells assistive
 * technology, the signals' listeners and the input method. The scroll is settled only when
 * painting; until then line_ keeps the scroll of the last paint, and scrollDue_ marks that a new
 * one is owed. Hit tests, rectangles and painting all read that one laid-out line.
 */
#include "lineedit/long_line_edit.h"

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

#include "lineedit/line_edit_keys.h"
#include "lineedit/long_line_edit_accessible.h"

namespace velunor {
namespace {

// A line edit's margins around its text, in pixels.
constexpr int kHorizontalMargin = 2;
// Counts in the two size hints only; lineTop() centres the text without it.
constexpr int kVerticalMargin = 1;
// Input methods see the whole text up to twice this length, a window of it
// beyond.
constexpr int kSurroundingReach = 1024;

// Positions here are int while QString counts in a wider type; one type on both sides is also what
// std::min and std::clamp need.
int length(const QString& text) {
  return static_cast<int>(text.size());
}

}  // namespace

// The state finish() compares with. The revision stands for the text, so a long text need not be
// compared character by character to learn whether it changed.
struct LongLineEdit::Snapshot {
  std::uint64_t revision;
  int cursor;
  int anchor;
  bool selection;
  QString preedit;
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
  // Moving the cursor commits what an input method is composing.
  model_.setCommitRequest([this] {
    // The commit can send its input method event at once, so inputMethodEvent() and its finish()
    // may run inside the change that is moving the cursor. Without focus nothing is asked, and the
    // model drops what was being composed.
    if (hasFocus()) QGuiApplication::inputMethod()->commit();
  });
  // line_ has no layout before its first update, and its line() and layout() dereference the
  // pointer. Rectangles and hit tests asked for before any edit rely on this call.
  layOut();
}

LongLineEdit::~LongLineEdit() = default;

// ---------------------------------------------------------------------------
// Editing: every edit is one call on the model, then what follows it.

template <class Change>
void LongLineEdit::change(Change&& makeIt) {
  // The snapshot has to come before makeIt. Several model calls in one makeIt share one finish(),
  // as a drop's cursor move and paste do, so listeners are not told of the state in between.
  const Snapshot before = snapshot();
  makeIt();
  finish(before);
}

LongLineEdit::Snapshot LongLineEdit::snapshot() const {
  return {model_.revision(), model_.cursor(), model_.anchor(), model_.hasSelection(),
          model_.preedit()};
}

// After every change: repaint, tell listeners. The text's change is told
// last, for its handler may open a dialog.
void LongLineEdit::finish(const Snapshot& before) {
  const bool textChanged = model_.revision() != before.revision;
  const bool cursorMoved = model_.cursor() != before.cursor;
  // A bare cursor moving from 5 to 6 takes its anchor along but is no change of selection, hence
  // the test for a selection before or after. Growing 2..5 to 2..6 moves the cursor and counts; so
  // does dropping the selection.
  const bool selectionChanged =
      (model_.hasSelection() || before.selection) &&
      (model_.cursor() != before.cursor || model_.anchor() != before.anchor ||
       model_.hasSelection() != before.selection);
  // The scroll in line_ stays that of the last paint until the next one. Until then controlRect()
  // works out the coming scroll itself.
  scrollDue_ = true;
  // The formats are ranges within the composed text and mean nothing once it is gone. They go
  // before layOut(), which passes them on; while composing they stay, as inputMethodEvent() has
  // just filled them.
  if (model_.preedit() != before.preedit && !model_.isComposing()) preeditFormats_.clear();
  layOut();
  // The cursor shows in a box with focus, and over a selection where the
  // style blinks it there, as a line edit shows it.
  if (selectionChanged && !model_.isComposing())
    cursorVisible_ = model_.hasSelection() ? blinksOverSelection() : hasFocus();
  update();
  // Each change as it was made, so that a reader says what was typed.
  for (const LineEditText::Change& change : model_.takeChanges()) {
    // takeChanges() has emptied the model's list before the first event goes out. An edit made by
    // a listener therefore collects its own changes and is told by its own finish().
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
    // The local flag hides the signal of the same name, so the signal is reached through `this`;
    // textChanged below is the same.
    emit this->selectionChanged();
  }
  // After layOut(), because the input method may ask for the cursor's rectangle in answer, and
  // that is read from the line.
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
  if (textChanged) emit this->textChanged(model_.text());
}

void LongLineEdit::setText(const QString& text) {
  // The input method lets go of its composition before the snapshot is taken. Should it send an
  // event in doing so, that is a change of its own, finished before this one starts.
  if (hasFocus()) QGuiApplication::inputMethod()->reset();
  change([&] { model_.setText(text); });
}

void LongLineEdit::clear() {
  if (hasFocus()) QGuiApplication::inputMethod()->reset();
  change([&] { model_.clear(); });
}

void LongLineEdit::setCursorPosition(int position) {
  // A position past the end is ignored, a negative one becomes 0. In a text of 10 characters, 10
  // goes to the end, 11 does nothing and -3 goes to the start.
  if (position > model_.size()) return;
  change([&] { model_.moveCursor(std::max(0, position), false); });
}

void LongLineEdit::setSelection(int start, int length) {
  if (start < 0 || start > model_.size()) return;
  change([&] { model_.setSelection(start, length); });
  // finish() leaves cursorVisible_ alone when the same range is selected again or while text is
  // being composed; this hides the cursor in those cases too.
  if (model_.hasSelection() && !blinksOverSelection()) cursorVisible_ = false;
}

bool LongLineEdit::blinksOverSelection() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  return style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this);
}

void LongLineEdit::selectAll() {
  change([&] { model_.selectAll(); });
}

void LongLineEdit::deselect() {
  change([&] { model_.deselect(); });
}

void LongLineEdit::insert(const QString& text) {
  change([&] { model_.insert(text); });
}

void LongLineEdit::backspace() {
  change([&] { model_.backspace(); });
}

void LongLineEdit::del() {
  change([&] { model_.del(); });
}

void LongLineEdit::undo() {
  if (hasFocus()) QGuiApplication::inputMethod()->reset();
  change([&] { model_.undo(); });
}

void LongLineEdit::redo() {
  if (hasFocus()) QGuiApplication::inputMethod()->reset();
  change([&] { model_.redo(); });
}

void LongLineEdit::copy() const {
  copyTo(QClipboard::Clipboard);
}

void LongLineEdit::cut() {
  // Without a selection del() would take the cluster after the cursor, so a cut with nothing
  // selected has to stop here.
  if (!model_.hasSelection()) return;
  copy();
  del();
}

void LongLineEdit::paste() {
  pasteFrom(QClipboard::Clipboard);
}

void LongLineEdit::deleteSelection() {
  change([&] { model_.deleteSelection(); });
}

void LongLineEdit::copyTo(QClipboard::Mode mode) const {
  // Where the platform has no selection clipboard this does nothing, so runKey() can call it after
  // any key without asking first.
  if (mode == QClipboard::Selection && !QGuiApplication::clipboard()->supportsSelection()) return;
  const QString selected = model_.selectedText();
  // An empty selection leaves the clipboard as it was: moving a bare cursor does not wipe what was
  // selected earlier.
  if (!selected.isEmpty()) QGuiApplication::clipboard()->setText(selected, mode);
}

void LongLineEdit::pasteFrom(QClipboard::Mode mode) {
  const QString pasted = QGuiApplication::clipboard()->text(mode);
  change([&] { model_.paste(pasted); });
}

// ---------------------------------------------------------------------------
// Keys

bool LongLineEdit::event(QEvent* event) {
  // Editing keys belong to the box before any shortcut of the window.
  if (event->type() == QEvent::ShortcutOverride &&
      claimsBeforeShortcuts(static_cast<QKeyEvent*>(event))) {
    // Accepting the override makes Qt deliver the key as an ordinary key press instead of running
    // a shortcut bound to it.
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void LongLineEdit::keyPressEvent(QKeyEvent* event) {
  runKey(event);
  // An ignored key goes on to the parent and leaves the blinking as it is; one the box used shows
  // the cursor at once.
  if (event->isAccepted()) restartBlinking();
}

// Each key calls the same function as the menu and the program do. Keys
// that move or select leave the selection in X11's selection clipboard.
void LongLineEdit::runKey(QKeyEvent* event) {
  const bool rightToLeft = model_.isRightToLeft();
  // In a right-to-left text the steps are turned round: NextCharacter then calls cursorForward
  // with -1 and PreviousCharacter with 1.
  const int forward = rightToLeft ? -1 : 1;
  // Left and Right with a selection end it at its edge, except in the
  // Windows scheme, where they step from the cursor.
  const bool windowsScheme =
      QKeySequence::keyBindings(QKeySequence::Redo).contains(QKeySequence(Qt::CTRL | Qt::Key_Y));
  const EditKey key = editKeyFor(event);
  switch (key) {
    case EditKey::None:
      event->ignore();
      return;
    case EditKey::Type:
      insert(event->text());
      event->accept();
      return;
    case EditKey::Undo:
      undo();
      break;
    case EditKey::Redo:
      redo();
      break;
    case EditKey::SelectAll:
      selectAll();
      break;
    case EditKey::Copy:
      copy();
      break;
    case EditKey::Paste:
      paste();
      break;
    case EditKey::PasteSelection:
      pasteFrom(QClipboard::Selection);
      break;
    case EditKey::Cut:
      cut();
      break;
    case EditKey::DeleteEndOfLine:
      // With 10 characters and the cursor at 4 this selects 4..10, which is then copied and
      // removed. At the end of the text the length is 0: copy() leaves the clipboard alone and
      // del() finds nothing ahead.
      change([&] { model_.setSelection(model_.cursor(), model_.size() - model_.cursor()); });
      copy();
      del();
      break;
    case EditKey::DeleteCompleteLine:
      change([&] { model_.setSelection(0, model_.size()); });
      copy();
      del();
      break;
    case EditKey::Home:
      change([&] { model_.home(false); });
      break;
    case EditKey::End:
      change([&] { model_.end(false); });
      break;
    case EditKey::SelectHome:
      change([&] { model_.home(true); });
      break;
    case EditKey::SelectEnd:
      change([&] { model_.end(true); });
      break;
    case EditKey::NextCharacter:
      if (model_.hasSelection() && !windowsScheme)
        change([&] { model_.moveCursor(model_.selectionEnd(), false); });
      else
        change([&] { model_.cursorForward(false, forward); });
      break;
    case EditKey::PreviousCharacter:
      if (model_.hasSelection() && !windowsScheme)
        change([&] { model_.moveCursor(model_.selectionStart(), false); });
      else
        change([&] { model_.cursorForward(false, -forward); });
      break;
    case EditKey::SelectNextCharacter:
      change([&] { model_.cursorForward(true, forward); });
      break;
    case EditKey::SelectPreviousCharacter:
      change([&] { model_.cursorForward(true, -forward); });
      break;
    case EditKey::NextWord:
    case EditKey::PreviousWord:
    case EditKey::SelectNextWord:
    case EditKey::SelectPreviousWord: {
      const bool extend = key == EditKey::SelectNextWord || key == EditKey::SelectPreviousWord;
      // The comparison turns the direction round for right-to-left text: NextWord gives true !=
      // true, which is false, and so calls cursorWordBackward.
      const bool next = (key == EditKey::NextWord || key == EditKey::SelectNextWord) != rightToLeft;
      change([&] {
        if (next)
          model_.cursorWordForward(extend);
        else
          model_.cursorWordBackward(extend);
      });
      break;
    }
    case EditKey::Delete:
      del();
      break;
    case EditKey::DeleteEndOfWord:
      // Selecting and deleting are one change, so listeners do not see the selection that exists
      // only to be deleted.
      change([&] {
        model_.cursorWordForward(true);
        model_.del();
      });
      break;
    case EditKey::DeleteStartOfWord:
      change([&] {
        model_.cursorWordBackward(true);
        // At the start of the text there is nothing to select, and del() would then take the
        // cluster after the cursor.
        if (model_.hasSelection()) model_.del();
      });
      break;
    case EditKey::WordBackspace:
      change([&] {
        model_.cursorWordBackward(true);
        model_.del();
      });
      break;
    case EditKey::Backspace:
      backspace();
      break;
    // The box takes the key but does nothing with it; breaking rather than returning lets it be
    // accepted below, so it does not reach the parent.
    case EditKey::Claimed:
      break;
  }
  copyTo(QClipboard::Selection);
  event->accept();
}

// ---------------------------------------------------------------------------
// Input methods

void LongLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  // The commit, a selection and the formats make one change, told by the finish() at the end. The
  // snapshot has to come before compose(), which may alter text and cursor.
  const Snapshot before = snapshot();
  // 1. The commit and what it replaces, the composing text at the cursor.
  int preeditCursor = length(event->preeditString());
  hideCursor_ = false;
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    // Without such an attribute the cursor shows and stands after the whole composed text. A
    // length of 0 means it is not to be drawn.
    if (attribute.type == QInputMethodEvent::Cursor) {
      preeditCursor = attribute.start;
      hideCursor_ = attribute.length == 0;
    }
  }
  model_.compose(event->commitString(), event->replacementStart(), event->replacementLength(),
                 event->preeditString(), preeditCursor);
  // 2. A selection the method asks for; the look of the composing text.
  preeditFormats_.clear();
  // The selection's start counts from a window around the cursor, worked out after the commit has
  // changed the text. With 5000 characters and the cursor at 3000 the window starts at 1976, so a
  // start of 10 means 1986. Up to 2048 characters it counts from 0.
  int surroundingStart = 0;
  if (model_.size() > 2 * kSurroundingReach)
    surroundingStart =
        std::clamp(model_.cursor() - kSurroundingReach, 0, model_.size() - 2 * kSurroundingReach);
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Selection) {
      model_.selectComposed(surroundingStart + attribute.start, attribute.length);
    } else if (attribute.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
      if (format.isValid()) preeditFormats_.append({attribute.start, attribute.length, format});
    }
  }
  // The line's update compares the text, window and composed string, not the formats. Without the
  // reset, an event that changes only an underline would keep the old layout.
  line_.reset();
  event->accept();
  finish(before);
}

QVariant LongLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  const QString& text = model_.text();
  const int cursor = model_.cursor();
  // Input methods see the text around the cursor: all of it up to
  // 2 * kSurroundingReach characters, a window of that size beyond.
  int from = 0;
  int to = length(text);
  if (to > 2 * kSurroundingReach) {
    // With 5000 characters and the cursor at 3000 the window is 1976..4024. Near either end it
    // stops at the text's edge and keeps its size, so with the cursor at 4900 it starts at 2952.
    from = std::clamp(cursor - kSurroundingReach, 0, to - 2 * kSurroundingReach);
    // A window must not begin with the second half of a surrogate pair, so it takes in the first
    // half too.
    if (from > 0 && text[from].isLowSurrogate()) --from;
    to = std::min(length(text), from + 2 * kSurroundingReach);
  }
  switch (query) {
    case Qt::ImEnabled:
      return isEnabled();
    case Qt::ImCursorRectangle:
      return controlRect(cursor);
    case Qt::ImAnchorRectangle:
      return controlRect(model_.anchor());
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return cursor - from;
    case Qt::ImAbsolutePosition:
      return cursor;
    case Qt::ImSurroundingText:
      return text.mid(from, to - from);
    case Qt::ImCurrentSelection:
      return model_.selectedText();
    case Qt::ImAnchorPosition:
      // The anchor of a long selection can lie outside the window and is then reported at its
      // edge: 100 becomes 0 in a window that starts at 1976.
      return std::clamp(model_.anchor() - from, 0, to - from);
    case Qt::ImTextBeforeCursor:
      return text.mid(from, cursor - from);
    case Qt::ImTextAfterCursor:
      return text.mid(cursor, to - cursor);
    case Qt::ImMaximumTextLength:
      // An empty answer, as the box sets no limit on the length.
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

// A press or release on the text being composed goes to the input method.
bool LongLineEdit::pressOnComposition(QMouseEvent* event) {
  if (!model_.isComposing()) return false;
  // The layout counts the composed characters, so three of them composed at 5 give hits of 5 to 8,
  // or 0 to 3 within the composition. Both edges belong to it.
  const int inComposition =
      layoutPosition(event->position().toPoint().x()) - model_.preeditPosition();
  if (inComposition < 0 || inComposition > length(model_.preedit())) return false;
  if (event->type() == QEvent::MouseButtonRelease)
    QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, inComposition);
  return true;
}

void LongLineEdit::mousePressEvent(QMouseEvent* event) {
  // Kept before any return: a drag that begins on the composition still needs the point where it
  // began.
  pressPoint_ = event->position().toPoint();
  if (pressOnComposition(event)) return;
  // A right press leaves the cursor and selection alone, so that the menu's Cut and Copy find what
  // was selected.
  if (event->button() == Qt::RightButton) return;
  // The timer is started by a double click. A press before it runs out, and close to the same
  // point, counts as the third click.
  if (tripleClickTimer_.isActive() &&
      (event->position().toPoint() - tripleClickPoint_).manhattanLength() <
          QApplication::startDragDistance()) {
    selectAll();  // a third click takes the whole line
    return;
  }
  const int position = xToPosition(event->position().toPoint().x());
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  change([&] { model_.moveCursor(position, extend); });
}

void LongLineEdit::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) {
    const int position = xToPosition(event->position().toPoint().x());
    if (model_.isComposing()) {
      // The press may have gone to the composition without placing the cursor, so the start is
      // measured from the press point. While the pointer is still on the same position nothing is
      // changed.
      const int start = xToPosition(pressPoint_.x());
      if (start != position) change([&] { model_.setSelection(start, position - start); });
    } else {
      change([&] { model_.moveCursor(position, true); });
    }
  }
  pressOnComposition(event);
}

void LongLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (pressOnComposition(event)) return;
  if (!QGuiApplication::clipboard()->supportsSelection()) return;
  if (event->button() == Qt::LeftButton) {
    copyTo(QClipboard::Selection);
  } else if (event->button() == Qt::MiddleButton) {
    // The middle button's press has already put the cursor at the click. Deselecting keeps a
    // selection extended with Shift from being replaced by the paste.
    deselect();
    pasteFrom(QClipboard::Selection);
  }
}

void LongLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    pressOnComposition(event);
    return;
  }
  int position = layoutPosition(event->position().toPoint().x());
  // A double click commits what is being composed; the position moves with
  // the text the commit puts in.
  if (model_.isComposing()) {
    const int composedAt = model_.preeditPosition();
    const int composedLength = length(model_.preedit());
    const int inComposition = position - composedAt;
    const int sizeBefore = model_.size();
    change([&] { model_.commitPreedit(); });
    // Take three characters composed at 5 and a commit that puts in four. A click at layout
    // position 11, past the composition, becomes 11 + 4 - 3 = 12. One at 7, inside it, stays
    // within 5..9. If nothing was put in, a click inside becomes -1 and selects no word.
    const int grown = model_.size() - sizeBefore;
    if (inComposition >= 0 && inComposition <= composedLength)
      position = grown == 0 ? -1 : std::clamp(position, composedAt, composedAt + grown);
    else if (position > composedAt)
      position += grown - composedLength;
  }
  if (position >= 0) change([&] { model_.selectWordAt(position); });
  tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
  tripleClickPoint_ = event->position().toPoint();
}

void LongLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The same entries as any line edit, in Qt's words for them.
  auto* menu = new QMenu(this);
  // popup() returns while the menu is still open, so the menu lives on the heap and deletes itself
  // when closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const auto add = [&](const char* name, QKeySequence::StandardKey key, bool enabled,
                       const std::function<void()>& run) {
    QString label = QCoreApplication::translate("QLineEdit", name);
    const QKeySequence sequence(key);
    // Text after a tab is drawn in the menu's shortcut column without registering a shortcut.
    // UnknownKey gives an empty sequence, so Delete gets none.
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
  // Without a selection both ends are the cursor, so this is true only in an empty text, which the
  // entry tests for separately.
  const bool allSelected = model_.selectionStart() == 0 && model_.selectionEnd() == model_.size();
  add("Select All", QKeySequence::SelectAll, !model_.text().isEmpty() && !allSelected,
      [this] { selectAll(); });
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
  dropPosition_ = xToPosition(event->position().toPoint().x());
  update();
}

void LongLineEdit::dragLeaveEvent(QDragLeaveEvent*) {
  // No laid-out window holds -1, so paintEvent() draws no drop caret.
  dropPosition_ = -1;
  update();
}

void LongLineEdit::dropEvent(QDropEvent* event) {
  const int position = xToPosition(event->position().toPoint().x());
  dropPosition_ = -1;
  if (!event->mimeData()->hasText()) return;
  const QString dropped = event->mimeData()->text();
  change([&] {
    // Moving without extending ends the selection, so the dropped text goes in at the pointer and
    // replaces nothing.
    model_.moveCursor(position, false);
    model_.paste(dropped);
  });
  event->acceptProposedAction();
  // The mouse reason keeps focusInEvent() from selecting the whole text, as it would after Tab.
  setFocus(Qt::MouseFocusReason);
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
  // Set before restartBlinking(), which starts the timer only when this is true.
  blinking_ = true;
  if ((!model_.hasSelection() && !model_.isComposing()) || blinksOverSelection())
    cursorVisible_ = true;
  restartBlinking();
  update();
  QWidget::focusInEvent(event);
}

void LongLineEdit::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // A menu opening or the window losing activation keeps the selection, so the box's own menu
  // still has something to cut or copy.
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) deselect();
  // After deselect(), whose finish() may set the same flag.
  cursorVisible_ = false;
  blinking_ = false;
  restartBlinking();
  update();
  QWidget::focusOutEvent(event);
}

// The cursor shows at once, and blinks while the box has focus.
void LongLineEdit::restartBlinking() {
  cursorShown_ = true;
  const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
  // The flash time covers one showing and one hiding, so 1000 ms toggles the cursor every 500.
  // Below 2 the half would be 0, a timer that fires without pause; the cursor then stays shown
  // instead.
  if (blinking_ && flashTime >= 2)
    blinkTimer_.start(flashTime / 2, this);
  else
    blinkTimer_.stop();
}

void LongLineEdit::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blinkTimer_.timerId()) {
    cursorShown_ = !cursorShown_;
    update();
  } else if (event->timerId() == tripleClickTimer_.timerId()) {
    // The timer would repeat; stopping it at its first tick ends the time in which a third click
    // counts.
    tripleClickTimer_.stop();
  } else {
    QWidget::timerEvent(event);
  }
}

void LongLineEdit::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    // The line's update does not compare fonts, so without the reset it could keep the line laid
    // out in the old one.
    line_.reset();
    layOut();
    scrollDue_ = true;
  }
  update();
  QWidget::changeEvent(event);
}

// The panel, the contents area, both size hints and the blink hint are asked with this same
// option, so the style answers them for one and the same frame.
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
  // Room for 17 letters x and at least 14 pixels of text. A font 12 high with an x 8 wide gives 8
  // * 17 + 4 = 140 by 14 + 2 = 16, to which the style adds its frame.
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
// Showing the text: a line edit's placement, on a layout of the part in sight

QRect LongLineEdit::contentsArea() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

// The shown line follows every change at once, so that whatever asks
// where the text is drawn reads it as it stands.
void LongLineEdit::layOut() {
  line_.update(model_, font(), preeditFormats_);
}

// The top of the text line, centred as a line edit centres it: by the
// height of the text drawn, fallback fonts and all.
int LongLineEdit::lineTop() const {
  const QRect contents = contentsArea();
  const QFontMetrics metrics(font());
  const int textHeight = std::max(
      metrics.boundingRect(line_.layout().text() + model_.preedit()).height(), metrics.height());
  // The added 1 rounds an odd remainder up: 16 pixels of text in 21 start 3 down, in 20 they start
  // 2 down. Text taller than the box starts above it and is clipped when painted.
  return contents.y() + (contents.height() - textHeight + 1) / 2;
}

int LongLineEdit::layoutPosition(int x) const {
  // Undoes the origin paintEvent() draws from. With the contents at 4 and a scroll of 100, x = 56
  // is 56 - (4 - 100 + 2) = 150 in the line. The result still counts composed characters;
  // xToPosition() takes them out.
  const int local = x - (contentsArea().x() - line_.scroll() + kHorizontalMargin);
  return line_.from() + line_.line().xToCursor(local);
}

int LongLineEdit::xToPosition(int x) const {
  // With three characters composed at 5, layout position 7 gives 5 and 10 gives 7.
  int position = layoutPosition(x);
  // Past what is composed, the text goes on where the composition stands.
  if (model_.isComposing() && position > model_.preeditPosition())
    position =
        std::max(model_.preeditPosition(), position - static_cast<int>(model_.preedit().size()));
  return position;
}

// A position's place as a line edit reports it to input methods: a band
// around the cursor line, in the box's coordinates.
QRect LongLineEdit::controlRect(int position) const {
  const QTextLine textLine = line_.line();
  // place() takes a position outside the laid-out window to its nearer edge, so a far anchor still
  // gets a rectangle.
  const int x = qRound(textLine.cursorToX(line_.place(position)));
  const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth);
  const QRect band(x - 5, 0, cursorWidth + 9, static_cast<int>(textLine.height() + 1));
  // Where the next paint puts it when a change is not painted yet: input
  // methods ask before the paint.
  const int width = contentsArea().width() - 2 * kHorizontalMargin;
  // scrollFor() only computes. Storing the result is left to paintEvent(), since scrollTo() also
  // records the line as the one on screen.
  const int scroll = scrollDue_ ? line_.scrollFor(width) : line_.scroll();
  const int left = contentsArea().x() - scroll + kHorizontalMargin;
  return band.translated(left,
                         lineTop() - qRound(textLine.ascent()) + QFontMetrics(font()).ascent());
}

QRect LongLineEdit::characterRect(int position) const {
  if (!line_.holds(position)) return {};
  const QTextLine textLine = line_.line();
  const int at = position - line_.from();
  const qreal left = textLine.cursorToX(at);
  // In right-to-left text the next position lies to the left, hence the min and abs below. The end
  // of the line has no next position and gets a width of one pixel.
  const qreal right = at < line_.to() - line_.from() ? textLine.cursorToX(at + 1) : left + 1;
  const int scroll = line_.scroll();
  const int origin = contentsArea().x() + kHorizontalMargin - scroll;
  const int width = contentsArea().width() - 2 * kHorizontalMargin;
  // A character scrolled wholly out of the text area has no rectangle. Scroll and height here are
  // those of the last paint.
  if (left - scroll > width || right - scroll < 0) return {};
  return QRectF(origin + std::min(left, right), vscroll_,
                std::max<qreal>(std::abs(right - left), 1), textLine.height())
      .toAlignedRect();
}

int LongLineEdit::positionAt(QPoint point) const {
  return std::min(xToPosition(point.x()), model_.size());
}

void LongLineEdit::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QRect contents = contentsArea();
  painter.setClipRect(contents);
  // First choose the scroll, then record it: the origin below reads it back, and the next layout
  // uses it to keep the picture still.
  line_.scrollTo(line_.scrollFor(contents.width() - 2 * kHorizontalMargin));
  vscroll_ = lineTop();
  scrollDue_ = false;
  const QTextLayout& line = line_.layout();
  const int scroll = line_.scroll();
  const QFontMetrics metrics(font());
  // Lines up baselines when a fallback font makes the line's ascent larger than the font's. With
  // ascents of 18 and 14 and a top of 5, drawing starts at 1 and the baseline falls at 19, which
  // is 5 + 14.
  const QPoint origin(contents.x() + kHorizontalMargin - scroll,
                      vscroll_ - (qRound(line.lineAt(0).ascent()) - metrics.ascent()));
  const QPalette& colours = palette();
  const int from = line_.from();
  QList<QTextLayout::FormatRange> selections;
  if (model_.hasSelection()) {
    // The selection is cut to the laid-out window and counted from its start: 500..1200 in a
    // window of 1000..3000 becomes 0..200. One wholly outside leaves end at or before start and
    // adds no range.
    const int start = std::max(model_.selectionStart(), from) - from;
    const int end = std::min(model_.selectionEnd(), line_.to()) - from;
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
  line.draw(&painter, origin, selections, contents);
  const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth);
  // Three separate conditions: whether the cursor belongs in the box at all, whether the blink is
  // in its shown half, and whether the input method hides it. The drop caret below depends on none
  // of them.
  if (cursorVisible_ && cursorShown_ && !hideCursor_)
    line.drawCursor(&painter, origin, line_.cursor(), cursorWidth);
  if (line_.holds(dropPosition_))
    line.drawCursor(&painter, origin, dropPosition_ - from, cursorWidth);
}

}  // namespace velunor
