/*
 * Decides what a key does in a one-line input box and whether the box takes it ahead of the
 * window's shortcuts. Both questions read one table of platform bindings, then fall back on their
 * own checks of modifiers and key codes. They are answered separately and no state passes between
 * them, so a key can be claimed and still have no action.
 */
#include "lineedit/line_edit_keys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace velunor {
namespace {

// Action and claim are independent: DeleteEndOfLine acts but isn't claimed by its row, while the
// document moves are claimed and do nothing.
struct KeyRow {
  QKeySequence::StandardKey key;
  EditKey action;  // None: claimed only
  bool claims;     // taken before the window's shortcuts
};

// In the order a key is tried: the first row it matches says what it does.
constexpr KeyRow kKeys[] = {
    {QKeySequence::Undo, EditKey::Undo, true},
    {QKeySequence::Redo, EditKey::Redo, true},
    {QKeySequence::SelectAll, EditKey::SelectAll, true},
    {QKeySequence::Copy, EditKey::Copy, true},
    {QKeySequence::Paste, EditKey::Paste, true},
    {QKeySequence::Cut, EditKey::Cut, true},
    {QKeySequence::DeleteEndOfLine, EditKey::DeleteEndOfLine, false},
    {QKeySequence::MoveToStartOfLine, EditKey::Home, true},
    {QKeySequence::MoveToStartOfBlock, EditKey::Home, false},
    {QKeySequence::MoveToEndOfLine, EditKey::End, true},
    {QKeySequence::MoveToEndOfBlock, EditKey::End, false},
    {QKeySequence::SelectStartOfLine, EditKey::SelectHome, true},
    {QKeySequence::SelectStartOfBlock, EditKey::SelectHome, true},
    {QKeySequence::SelectEndOfLine, EditKey::SelectEnd, true},
    {QKeySequence::SelectEndOfBlock, EditKey::SelectEnd, true},
    {QKeySequence::MoveToNextChar, EditKey::NextCharacter, false},
    {QKeySequence::SelectNextChar, EditKey::SelectNextCharacter, false},
    {QKeySequence::MoveToPreviousChar, EditKey::PreviousCharacter, false},
    {QKeySequence::SelectPreviousChar, EditKey::SelectPreviousCharacter, false},
    {QKeySequence::MoveToNextWord, EditKey::NextWord, true},
    {QKeySequence::MoveToPreviousWord, EditKey::PreviousWord, true},
    {QKeySequence::SelectNextWord, EditKey::SelectNextWord, true},
    {QKeySequence::SelectPreviousWord, EditKey::SelectPreviousWord, true},
    {QKeySequence::Delete, EditKey::Delete, false},
    {QKeySequence::DeleteEndOfWord, EditKey::DeleteEndOfWord, false},
    {QKeySequence::DeleteStartOfWord, EditKey::DeleteStartOfWord, false},
    {QKeySequence::DeleteCompleteLine, EditKey::DeleteCompleteLine, true},
    // Claimed, though the box does nothing with them.
    {QKeySequence::MoveToStartOfDocument, EditKey::None, true},
    {QKeySequence::MoveToEndOfDocument, EditKey::None, true},
    {QKeySequence::SelectStartOfDocument, EditKey::None, true},
    {QKeySequence::SelectEndOfDocument, EditKey::None, true},
};

// A key that types its text: Ctrl and Ctrl+Shift are commands, but Ctrl+Alt
// is AltGr on some keyboards, and a joiner may come with Ctrl+Shift.
bool types(const QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty()) return false;
  const QChar first = text.front();
  // Tested ahead of the modifiers, or a joiner typed with Ctrl+Shift would be refused as a
  // command.
  if (first.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  // Compared whole, not masked: Ctrl+Alt equals neither value, so AltGr characters go on to the
  // printable test.
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
    return false;
  // Half a surrogate pair doesn't count as printable, so a character such as U+1F600 (D83D DE00)
  // is accepted only as a whole pair.
  return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
         (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

}  // namespace

EditKey editKeyFor(const QKeyEvent* event) {
  if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) return EditKey::None;
  for (const KeyRow& row : kKeys) {
    // A claimed-only row doesn't end the search; the key may still match a later row or a check
    // below.
    if (row.action == EditKey::None || !event->matches(row.key)) continue;
    // Only the X11 scheme binds Ctrl+Shift+Insert to Paste, and there it
    // pastes the selection.
    if (row.action == EditKey::Paste &&
        event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
        event->key() == Qt::Key_Insert)
      return EditKey::PasteSelection;
    return row.action;
  }
  // Reached only when no row has acted: where the platform binds Ctrl+Backspace to
  // DeleteStartOfWord, that action is returned instead.
  if (event->modifiers() & Qt::ControlModifier) {
    if (event->key() == Qt::Key_Backspace) return EditKey::WordBackspace;
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) return EditKey::Claimed;
  } else if (event->key() == Qt::Key_Backspace) {
    return EditKey::Backspace;
  }
  if (event->key() == Qt::Key_Direction_L || event->key() == Qt::Key_Direction_R)
    return EditKey::Claimed;
  return types(event) ? EditKey::Type : EditKey::None;
}

bool claimsBeforeShortcuts(const QKeyEvent* event) {
  for (const KeyRow& row : kKeys)
    if (row.claims && event->matches(row.key)) return true;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  // With Ctrl or Alt held, only the table can claim a key. Shift and keypad together also equal
  // none of these values.
  if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier &&
      modifiers != Qt::KeypadModifier)
    return false;
  switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
      return true;
    default:
      // Qt gives character keys their Unicode values and starts the special keys at Key_Escape
      // (0x01000000): A (0x41) is claimed, F1 (0x01000030) is not. The editing keys listed above
      // lie past that limit, so they need their own cases.
      return event->key() < Qt::Key_Escape;
  }
}

}  // namespace velunor
