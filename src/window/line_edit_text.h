// The text of a one-line input box with its cursor, selection and undo
// history, apart from any widget: every edit a user makes goes through here,
// and nothing here looks at more of the text than the edit itself touches.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velunor {

class LineEditText {
 public:
  const QString& text() const { return text_; }
  // Counts the changes of the text: equal counts, equal texts.
  std::uint64_t revision() const { return revision_; }
  int cursor() const { return cursor_; }
  int anchor() const { return anchor_; }
  bool hasSelection() const { return cursor_ != anchor_; }
  int selectionStart() const { return cursor_ < anchor_ ? cursor_ : anchor_; }
  int selectionEnd() const { return cursor_ < anchor_ ? anchor_ : cursor_; }
  QString selectedText() const;

  // A text the program sets: the cursor goes to its end and the history is
  // forgotten. Setting the same text again is no change.
  void setText(const QString& text);
  // Moves the cursor, dragging the selection along when `extend` is set and
  // dropping it otherwise. Positions are clamped to the text.
  void moveCursor(int position, bool extend);
  void setSelection(int anchor, int cursor);
  void selectAll() { setSelection(0, size()); }

  // Puts `text` in place of the selection, or at the cursor.
  void insert(const QString& text);
  // Removes [start, end); the cursor and selection follow the text.
  void remove(int start, int end);
  void removeSelection() { remove(selectionStart(), selectionEnd()); }
  // The same as steps of their own, as a paste, a cut or a drop is.
  void insertAsStep(const QString& text) {
    endStep();
    insert(text);
    endStep();
  }
  void removeSelectionAsStep() {
    endStep();
    removeSelection();
    endStep();
  }

  // Undo and redo go back and forth one step at a time. Typing, or deleting,
  // at one place without moving the cursor or selection in between is one
  // step. The
  // history keeps the texts of its steps up to kHistoryLimit characters in
  // all and forgets its oldest steps beyond: a paste of millions of
  // characters cannot be undone, and its memory is given back.
  bool undo();
  bool redo();
  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < history_.size(); }
  // The next edit starts a step of its own.
  void endStep() { stepEnded_ = true; }

  static constexpr std::size_t kHistoryLimit = std::size_t{1} << 22;

  // The changes of the text since the last call, in order: what was put in
  // or taken out where, for those who announce them (a screen reader).
  struct Change {
    bool insertion;
    int position;
    QString text;
  };
  std::vector<Change> takeChanges() { return std::exchange(changes_, {}); }

 private:
  struct Edit {
    bool insertion;
    bool startsStep;
    int position;
    QString text;
    int cursorBefore;
    int anchorBefore;
  };

  int size() const { return static_cast<int>(text_.size()); }
  int clamp(int position) const;
  void record(bool insertion, int position, const QString& text, bool joinsStep = false);
  void apply(const Edit& edit);
  void revert(const Edit& edit);
  void removeText(int position, const QString& text);
  void forgetOldSteps();

  QString text_;
  std::uint64_t revision_ = 0;
  int cursor_ = 0;
  int anchor_ = 0;
  std::vector<Edit> history_;
  std::size_t done_ = 0;  // history_[0, done_) is applied
  std::size_t kept_ = 0;  // characters of text the history holds
  bool stepEnded_ = true;
  std::vector<Change> changes_;
};

}  // namespace velunor
