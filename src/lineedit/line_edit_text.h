// The text of a one-line input box with its cursor, selection, text being
// composed and undo history, apart from any widget. Every edit goes through
// one function here, whatever asked for it (a key, the menu, a call); edits
// and undo steps follow the desktop's own line edit, and nothing here looks
// at more of the text than the edit itself touches.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace velunor {

class LineEditText {
 public:
  const QString& text() const { return text_; }
  int size() const { return static_cast<int>(text_.size()); }
  // Counts the changes of the text: equal counts, equal texts.
  std::uint64_t revision() const { return revision_; }
  int cursor() const { return cursor_; }
  bool hasSelection() const { return selectionStart_ < selectionEnd_; }
  int selectionStart() const { return hasSelection() ? selectionStart_ : cursor_; }
  int selectionEnd() const { return hasSelection() ? selectionEnd_ : cursor_; }
  // The end of the selection away from the cursor; the cursor without one.
  int anchor() const;
  QString selectedText() const;
  // Whether the text reads right to left: its first strong character does.
  bool isRightToLeft() const;

  // A text the program sets: the cursor goes to its end and the history is
  // forgotten.
  void setText(const QString& text);

  // Cursor and selection. Positions are clamped to the text. Moving the
  // cursor ends the undo step being typed and commits what is composed.
  void moveCursor(int position, bool extend);
  // `length` characters from `start`, backwards when negative; the cursor
  // goes to the far end.
  void setSelection(int start, int length);
  void selectAll();
  void deselect();
  void home(bool extend) { moveCursor(0, extend); }
  void end(bool extend) { moveCursor(size(), extend); }
  // One character (a whole cluster) on, or back when `steps` is negative.
  void cursorForward(bool extend, int steps);
  void cursorWordForward(bool extend) { moveCursor(nextWord(cursor_), extend); }
  void cursorWordBackward(bool extend) { moveCursor(previousWord(cursor_), extend); }
  // Selects the word at `position` without the blanks after it.
  void selectWordAt(int position);

  // Edits. Each puts its text in place of the selection where there is one.
  void insert(const QString& text);
  void backspace();                 // the code point before the cursor
  void del();                       // the cluster after the cursor
  void deleteSelection();           // a step of its own
  void clear();                     // the whole text, as a step of its own
  void paste(const QString& text);  // a step of its own
  // What an input method sends: the text it commits in place of
  // `replacementLength` characters from the cursor + `replacementStart`,
  // then the text it is composing at the cursor and the cursor within it.
  void compose(const QString& commit, int replacementStart, int replacementLength,
               const QString& preedit, int preeditCursor);
  // An input method's selection, absolute.
  void selectComposed(int start, int length);
  const QString& preedit() const { return preedit_; }
  int preeditCursor() const { return preeditCursor_; }
  // Where the composed text stands: where the cursor was when it came.
  int preeditPosition() const { return preeditPosition_; }
  bool isComposing() const { return !preedit_.isEmpty(); }
  // Asked to commit the composed text before the cursor moves; what it
  // leaves uncommitted is dropped.
  void setCommitRequest(std::function<void()> request) { commitRequest_ = std::move(request); }
  void commitPreedit();

  // Undo and redo, a step at a time. A step is what the desktop's line edit
  // makes one: typing, or deleting one way, at one place; a paste; a
  // removed selection with what replaced it. The history keeps the texts of
  // its edits up to kHistoryLimit characters in all, and forgets its oldest
  // whole steps beyond that, whatever they did: a paste, deletion or
  // replacement of more than that many characters cannot be undone, and
  // its memory is given back.
  void undo();
  void redo();
  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < history_.size(); }
  // The next edit starts a step of its own.
  void separate() { separate_ = true; }

  static constexpr std::size_t kHistoryLimit = std::size_t{1} << 22;

  // A character as the box shows it: control characters and line breaks
  // take a blank's place, and count as blanks between words.
  static QChar shown(QChar c) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != 0x09) || u == 0x2028 || u == 0x2029 || u == 0xfffc) return u' ';
    return c;
  }

  // Cursor steps, as the desktop's line edit takes them: a cluster, or a
  // word as a run of letters and digits, or of punctuation, with the blanks
  // after it. They read only the text near `position`.
  int nextCharacter(int position) const;
  int previousCharacter(int position) const;
  int nextWord(int position) const;
  int previousWord(int position) const;

  // The changes of the text since the last call, in order: what was put in
  // or taken out where, for those who announce them (a screen reader).
  struct Change {
    bool insertion;
    int position;
    QString text;
  };
  std::vector<Change> takeChanges() { return std::exchange(changes_, {}); }

 private:
  // The kinds in this order: undo and redo group them by it.
  enum class Kind : std::uint8_t {
    Separator,
    Insert,
    Remove,  // backwards from the cursor
    Delete,  // forwards from the cursor
    RemoveSelection,
    DeleteSelection,  // a selection with the cursor inside or at its start
    SetSelection,
  };
  struct Command {
    Kind kind;
    int position;
    QString text;
    int cursor;  // before the command, where undo leaves it, or where a step begins
    int selectionStart;
    int selectionEnd;
  };

  int clamp(int position) const;
  // `stepCursor`: where a redo stopping before this command leaves the
  // cursor, should the command begin a step.
  void addCommand(Command command, int stepCursor);
  void removeSelectedText();
  void insertText(const QString& text);
  void removeText(Kind kind, int position, int length, int stepCursor);
  // Every change of the text's characters: [position, position + removed)
  // gives way to `inserted`.
  void replaceText(int position, int removed, const QString& inserted);
  void textInserted(int position, const QString& text);
  void textRemoved(int position, int length);
  void forgetOldSteps();
  static bool undoStopsBetween(Kind undone, Kind next);
  static bool redoStopsBetween(Kind redone, Kind next);

  QString text_;
  std::uint64_t revision_ = 0;
  int cursor_ = 0;
  int selectionStart_ = 0;
  int selectionEnd_ = 0;
  QString preedit_;
  int preeditCursor_ = 0;
  int preeditPosition_ = 0;
  std::function<void()> commitRequest_;
  std::vector<Command> history_;
  std::size_t done_ = 0;  // history_[0, done_) is applied
  std::size_t kept_ = 0;  // characters of text the history holds
  bool separate_ = false;
  std::vector<Change> changes_;
  // What is known of the direction: no strong character in
  // [0, weakPrefix_), the first one at strongAt_ if found.
  void directionChangedFrom(int position);
  mutable qsizetype weakPrefix_ = 0;
  mutable qsizetype strongAt_ = -1;
  mutable bool rightToLeft_ = false;
};

}  // namespace velunor
