#include "window/line_edit_text.h"

#include <algorithm>

namespace velunor {

QString LineEditText::selectedText() const {
  return text_.mid(selectionStart(), selectionEnd() - selectionStart());
}

void LineEditText::setText(const QString& text) {
  if (text != text_) {
    ++revision_;
    if (!text_.isEmpty()) changes_.push_back({false, 0, text_});
    if (!text.isEmpty()) changes_.push_back({true, 0, text});
  }
  text_ = text;
  cursor_ = anchor_ = size();
  history_.clear();
  done_ = kept_ = 0;
  stepEnded_ = true;
}

int LineEditText::clamp(int position) const {
  return std::clamp(position, 0, size());
}

void LineEditText::moveCursor(int position, bool extend) {
  setSelection(extend ? anchor_ : clamp(position), position);
}

void LineEditText::setSelection(int anchor, int cursor) {
  anchor = clamp(anchor);
  cursor = clamp(cursor);
  // Typing elsewhere, or over a new selection, is another step.
  if (cursor != cursor_ || anchor != anchor_) stepEnded_ = true;
  anchor_ = anchor;
  cursor_ = cursor;
}

void LineEditText::insert(const QString& text) {
  const bool replacing = hasSelection();
  if (replacing) removeSelection();
  if (text.isEmpty()) return;
  record(true, cursor_, text, replacing);  // typing over a selection: one step
}

void LineEditText::remove(int start, int end) {
  start = clamp(start);
  end = clamp(end);
  if (start >= end) return;
  record(false, start, text_.mid(start, end - start));
}

// 1. Forget what could be redone, 2. decide whether the edit goes on the
// step before it, 3. keep it, 4. make it, 5. keep the history in its bound.
void LineEditText::record(bool insertion, int position, const QString& text, bool joinsStep) {
  while (history_.size() > done_) {
    kept_ -= static_cast<std::size_t>(history_.back().text.size());
    history_.pop_back();
  }
  bool joins = joinsStep && done_ > 0;
  if (!joins && !stepEnded_ && done_ > 0) {
    const Edit& last = history_.back();
    const auto lastSize = static_cast<int>(last.text.size());
    const auto thisSize = static_cast<int>(text.size());
    // Typing on at the end of what was typed; deleting on forwards from the
    // same place, or backwards up to where the last deletion began.
    joins = last.insertion == insertion &&
            (insertion ? position == last.position + lastSize
                       : position == last.position || position + thisSize == last.position);
  }
  history_.push_back(Edit{insertion, !joins, position, text, cursor_, anchor_});
  done_ = history_.size();
  kept_ += static_cast<std::size_t>(text.size());
  stepEnded_ = false;
  apply(history_.back());
  forgetOldSteps();
}

void LineEditText::forgetOldSteps() {
  if (kept_ <= kHistoryLimit) return;
  // Whole steps go, oldest first, so that what stays can still be undone in
  // order. Only the redo part (none here, after an edit) lies beyond done_.
  std::size_t forget = 0;
  while (forget < history_.size() && kept_ > kHistoryLimit) {
    do {
      kept_ -= static_cast<std::size_t>(history_[forget].text.size());
      ++forget;
    } while (forget < history_.size() && !history_[forget].startsStep);
  }
  history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(forget));
  done_ -= forget;
  history_.shrink_to_fit();
}

void LineEditText::apply(const Edit& edit) {
  ++revision_;
  const auto length = static_cast<int>(edit.text.size());
  if (edit.insertion) {
    text_.insert(edit.position, edit.text);
    cursor_ = anchor_ = edit.position + length;
  } else {
    removeText(edit.position, edit.text);
    cursor_ = anchor_ = edit.position;
  }
  changes_.push_back({edit.insertion, edit.position, edit.text});
}

// Removing gives no memory back by itself: a text that has shrunk to well
// under its room moves to a buffer of its own size.
void LineEditText::removeText(int position, const QString& text) {
  text_.remove(position, text.size());
  if (text_.capacity() > 2 * text_.size() + 65536) text_.squeeze();
}

void LineEditText::revert(const Edit& edit) {
  ++revision_;
  if (edit.insertion)
    removeText(edit.position, edit.text);
  else
    text_.insert(edit.position, edit.text);
  changes_.push_back({!edit.insertion, edit.position, edit.text});
  cursor_ = edit.cursorBefore;
  anchor_ = edit.anchorBefore;
}

bool LineEditText::undo() {
  if (!canUndo()) return false;
  while (done_ > 0) {
    const Edit& edit = history_[--done_];
    revert(edit);
    if (edit.startsStep) break;
  }
  stepEnded_ = true;
  return true;
}

bool LineEditText::redo() {
  if (!canRedo()) return false;
  do {
    apply(history_[done_++]);
  } while (done_ < history_.size() && !history_[done_].startsStep);
  stepEnded_ = true;
  return true;
}

}  // namespace velunor
