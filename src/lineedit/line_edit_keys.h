// The keys of a one-line input box, read once for both questions a key
// raises: whether the box claims it before the window's shortcuts, and what
// it does. The bindings are the platform's own (Ctrl+Z or Cmd+Z, Ctrl+K on
// X11...), as the desktop's line edit has them.
#pragma once

class QKeyEvent;

namespace velunor {

enum class EditKey {
  None,  // not the box's: the window may take it
  Undo,
  Redo,
  SelectAll,
  Copy,
  Paste,
  PasteSelection,  // X11's Ctrl+Shift+Insert: the selection clipboard
  Cut,
  DeleteEndOfLine,  // into the clipboard
  Home,
  End,
  SelectHome,
  SelectEnd,
  NextCharacter,
  PreviousCharacter,
  SelectNextCharacter,
  SelectPreviousCharacter,
  NextWord,
  PreviousWord,
  SelectNextWord,
  SelectPreviousWord,
  Delete,
  DeleteEndOfWord,
  DeleteStartOfWord,
  DeleteCompleteLine,  // into the clipboard
  Backspace,
  WordBackspace,  // Ctrl with Backspace: the word before, or else the character after
  Type,           // puts the key's text in
  Claimed,        // taken from the window's shortcuts, but does nothing here
};

// What the key does in the box.
EditKey editKeyFor(const QKeyEvent* event);
// Whether the box takes the key before the window's shortcuts see it.
bool claimsBeforeShortcuts(const QKeyEvent* event);

}  // namespace velunor
