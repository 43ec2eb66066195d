#include "lineedit/line_edit_text.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace velunor {
namespace {

// How much text a cluster step looks at first; it looks wider when that is
// not enough.
constexpr int kFirstReach = 64;
// Characters on either side of a cluster step that only give it context.
constexpr int kContext = 32;

bool isBlank(QChar c) {
  return LineEditText::shown(c).isSpace();
}

// Punctuation that makes a word of its own between letters and digits.
bool isWordSeparator(QChar c) {
  switch (c.unicode()) {
    case u'.':
    case u',':
    case u'?':
    case u'!':
    case u'@':
    case u'#':
    case u'$':
    case u':':
    case u';':
    case u'-':
    case u'<':
    case u'>':
    case u'[':
    case u']':
    case u'(':
    case u')':
    case u'{':
    case u'}':
    case u'=':
    case u'/':
    case u'+':
    case u'%':
    case u'&':
    case u'^':
    case u'*':
    case u'\'':
    case u'"':
    case u'`':
    case u'~':
    case u'|':
    case u'\\':
      return true;
    default:
      return false;
  }
}

// Whether a block of characters is all ASCII letters and digits, the inside
// of a word: a loop the compiler runs many characters a step.
constexpr int kWordBlock = 32;

bool isAsciiWordBlock(const QChar* c) {
  unsigned outside = 0;
  for (int k = 0; k < kWordBlock; ++k) {
    const unsigned u = c[k].unicode();
    outside |= static_cast<unsigned>(!((u - u'0' < 10u) | ((u | 0x20) - u'a' < 26u)));
  }
  return outside == 0;
}

// The next or previous cluster boundary from `position`, found in a window
// of the text that widens until the boundary lies well inside it.
int clusterStep(const QString& text, int position, bool forward) {
  const int size = static_cast<int>(text.size());
  if (forward ? position >= size : position <= 0) return position;
  for (int reach = kFirstReach;; reach *= 4) {
    const int from = std::max(0, position - (forward ? kContext : reach));
    const int to = std::min(size, position + (forward ? reach : kContext));
    QString window = text.mid(from, to - from);
    for (QChar& c : window) c = LineEditText::shown(c);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
    finder.setPosition(position - from);
    const qsizetype found = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    const int landed = found < 0 ? (forward ? to : from) : from + static_cast<int>(found);
    if (forward ? (to == size || landed < to - kContext) : (from == 0 || landed > from + kContext))
      return landed;
  }
}

// Looks for the first strong character outside isolates from `from`, where
// no isolate is open, as the toolkit decides a text's direction. A run of
// ASCII (digits, blanks, punctuation, Latin letters) is read a character at
// a step without the Unicode tables. Gives where a later look may start
// again, and the strong character's place and direction if found.
struct DirectionScan {
  qsizetype resumeAt;
  qsizetype strongAt;  // -1: none
  bool rightToLeft;
};

// Whether a block of characters is all ASCII but letters, which have no
// direction of their own: a loop the compiler runs many characters a step.
constexpr qsizetype kWeakBlock = 32;

bool isWeakAsciiBlock(const char16_t* c) {
  unsigned found = 0;
  for (qsizetype k = 0; k < kWeakBlock; ++k) {
    const unsigned u = c[k];
    found |= static_cast<unsigned>(u >= 0x80) | static_cast<unsigned>((u | 0x20) - u'a' < 26u);
  }
  return found == 0;
}

DirectionScan scanDirection(const QString& text, qsizetype from) {
  const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype size = text.size();
  int isolates = 0;
  qsizetype resumeAt = from;
  for (qsizetype i = from; i < size; ++i) {
    // A block that changes nothing is passed over whole.
    while (i + kWeakBlock <= size && isWeakAsciiBlock(c + i)) {
      i += kWeakBlock;
      if (isolates == 0) resumeAt = i;
    }
    if (i == size) break;
    const char16_t u = c[i];
    if (u < 0x80) {
      if (isolates == 0 && (u | 0x20) >= u'a' && (u | 0x20) <= u'z') return {i, i, false};
      if (isolates == 0) resumeAt = i + 1;
      continue;
    }
    const qsizetype at = i;
    // A surrogate without its other half reads as a replacement character:
    // no direction.
    char32_t code = QChar::isSurrogate(u) ? char32_t{0xfffd} : char32_t{u};
    if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(c[i + 1]))
      code = QChar::surrogateToUcs4(u, c[++i]);
    switch (QChar::direction(code)) {
      case QChar::DirRLI:
      case QChar::DirLRI:
      case QChar::DirFSI:
        ++isolates;
        break;
      case QChar::DirPDI:
        if (isolates > 0) --isolates;
        break;
      case QChar::DirL:
        if (isolates == 0) return {at, at, false};
        break;
      case QChar::DirR:
      case QChar::DirAL:
        if (isolates == 0) return {at, at, true};
        break;
      default:
        break;
    }
    if (isolates == 0) resumeAt = i + 1;
  }
  return {resumeAt, -1, false};
}

// A new buffer of megabytes is faulted in a page at a time as it is first
// written, which some virtual machines make cost more than the copy itself:
// the kernel is asked to fault it in with one call.
void faultInAtOnce([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  constexpr std::size_t kWorthIt = std::size_t{1} << 20;
  if (bytes < kWorthIt) return;
  // The whole pages inside the buffer, found as offsets from its start.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto address = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (page - address % page) % page;
  const std::uintptr_t last = (address + bytes) / page * page - address;
  // On a kernel without it, the pages fault in as they are written.
  if (last > first)
    madvise(static_cast<char*>(data) + first, last - first, MADV_POPULATE_WRITE);
#endif
}

}  // namespace

int LineEditText::clamp(int position) const {
  return std::clamp(position, 0, size());
}

int LineEditText::anchor() const {
  if (!hasSelection()) return cursor_;
  return cursor_ == selectionStart_ ? selectionEnd_ : selectionStart_;
}

QString LineEditText::selectedText() const {
  return hasSelection() ? text_.mid(selectionStart_, selectionEnd_ - selectionStart_) : QString();
}

// The text before the first strong character is looked at once: an edit
// after that character changes nothing, one before it is looked at again
// from where it was made.
bool LineEditText::isRightToLeft() const {
  if (strongAt_ < 0 && weakPrefix_ < text_.size()) {
    const DirectionScan scan = scanDirection(text_, weakPrefix_);
    weakPrefix_ = scan.resumeAt;
    strongAt_ = scan.strongAt;
    rightToLeft_ = scan.rightToLeft;
  }
  return strongAt_ >= 0 && rightToLeft_;
}

void LineEditText::directionChangedFrom(int position) {
  if (strongAt_ >= 0 && position > strongAt_) return;
  strongAt_ = -1;
  weakPrefix_ = std::min<qsizetype>(weakPrefix_, position);
}

// ---------------------------------------------------------------------------
// Cursor steps

int LineEditText::nextCharacter(int position) const {
  return clusterStep(text_, position, true);
}

int LineEditText::previousCharacter(int position) const {
  return clusterStep(text_, position, false);
}

// 1. A run of punctuation, or else of anything but blanks and punctuation;
// 2. then the blanks after it.
int LineEditText::nextWord(int position) const {
  const int length = size();
  if (position < 0 || position >= length) return position;
  const QChar* c = text_.constData();
  if (isWordSeparator(c[position])) {
    while (++position < length && isWordSeparator(c[position])) {
    }
  } else {
    while (position + kWordBlock <= length && isAsciiWordBlock(c + position))
      position += kWordBlock;
    while (position < length && !isBlank(c[position]) && !isWordSeparator(c[position])) ++position;
  }
  while (position < length && isBlank(c[position])) ++position;
  return position;
}

// 1. The blanks before the position; 2. the run before them.
int LineEditText::previousWord(int position) const {
  if (position <= 0 || position > size()) return position;
  const QChar* c = text_.constData();
  while (position > 0 && isBlank(c[position - 1])) --position;
  if (position > 0 && isWordSeparator(c[position - 1])) {
    while (--position > 0 && isWordSeparator(c[position - 1])) {
    }
  } else {
    while (position >= kWordBlock && isAsciiWordBlock(c + position - kWordBlock))
      position -= kWordBlock;
    while (position > 0 && !isBlank(c[position - 1]) && !isWordSeparator(c[position - 1]))
      --position;
  }
  return position;
}

// ---------------------------------------------------------------------------
// Cursor and selection

void LineEditText::setText(const QString& text) {
  if (text != text_) {
    if (!text_.isEmpty()) textRemoved(0, size());
    if (!text.isEmpty()) textInserted(0, text);
  }
  text_ = text;
  cursor_ = size();
  selectionStart_ = selectionEnd_ = 0;
  preedit_.clear();
  preeditCursor_ = 0;
  history_.clear();
  done_ = kept_ = 0;
  separate_ = false;
}

void LineEditText::moveCursor(int position, bool extend) {
  commitPreedit();
  position = clamp(position);
  if (position != cursor_) separate_ = true;
  if (extend) {
    // From the selection's far end; from the cursor where an undo left it
    // inside the selection.
    int from = cursor_;
    if (hasSelection() && cursor_ == selectionStart_) from = selectionEnd_;
    if (hasSelection() && cursor_ == selectionEnd_) from = selectionStart_;
    selectionStart_ = std::min(from, position);
    selectionEnd_ = std::max(from, position);
  } else {
    selectionStart_ = selectionEnd_ = 0;
  }
  cursor_ = position;
}

void LineEditText::setSelection(int start, int length) {
  commitPreedit();
  if (start < 0 || start > size()) return;
  if (length > 0) {
    selectionStart_ = start;
    selectionEnd_ = std::min(start + length, size());
    cursor_ = selectionEnd_;
  } else if (length < 0) {
    selectionStart_ = std::max(start + length, 0);
    selectionEnd_ = start;
    cursor_ = selectionStart_;
  } else {
    selectionStart_ = selectionEnd_ = 0;
    cursor_ = start;
  }
}

void LineEditText::selectAll() {
  selectionStart_ = selectionEnd_ = cursor_ = 0;
  moveCursor(size(), true);
}

void LineEditText::deselect() {
  selectionStart_ = selectionEnd_ = 0;
}

void LineEditText::cursorForward(bool extend, int steps) {
  int position = cursor_;
  for (; steps > 0; --steps) position = nextCharacter(position);
  for (; steps < 0; ++steps) position = previousCharacter(position);
  moveCursor(position, extend);
}

void LineEditText::selectWordAt(int position) {
  const int next = std::min(position + 1, size());
  const int start = previousWord(next);
  moveCursor(start, false);
  int end = nextWord(start);
  while (end > position && end > start && text_[end - 1].isSpace()) --end;
  moveCursor(end, true);
}

// ---------------------------------------------------------------------------
// Edits

void LineEditText::textInserted(int position, const QString& text) {
  ++revision_;
  directionChangedFrom(position);
  changes_.push_back({true, position, text});
}

void LineEditText::textRemoved(int position, int length) {
  ++revision_;
  directionChangedFrom(position);
  changes_.push_back({false, position, text_.mid(position, length)});
}

void LineEditText::insertText(const QString& text) {
  if (text.isEmpty()) return;
  textInserted(cursor_, text);
  replaceText(cursor_, 0, text);
  // A step begun by typing is marked where its first character leaves the
  // cursor, as the line edit marks it: a redo that stops there puts the
  // cursor there.
  addCommand({Kind::Insert, cursor_, text, cursor_, -1, -1}, cursor_ + 1);
  cursor_ += static_cast<int>(text.size());
}

// Takes [position, position + length) out as an edit of `kind`.
void LineEditText::removeText(Kind kind, int position, int length, int stepCursor) {
  textRemoved(position, length);
  addCommand({kind, position, text_.mid(position, length), cursor_, -1, -1}, stepCursor);
  replaceText(position, length, {});
}

// 1. Into an empty text, a text comes in shared, without a copy; 2. a text
// shared with others (the program's, a paste's) is copied once, with the
// edit, into a buffer of the model's own; 3. the model's own buffer is
// edited in place, grown at its end, for growing it at its start would move
// it to a new one; 4. a text that has shrunk to well under its room moves
// to a buffer of its own size, for removing gives no memory back by itself.
void LineEditText::replaceText(int position, int removed, const QString& inserted) {
  const qsizetype size = text_.size();
  const qsizetype added = inserted.size();
  const qsizetype tail = size - position - removed;
  const qsizetype newSize = size - removed + added;
  if (removed == 0 && added == 0) return;
  if (removed == size && added > 0) {
    text_ = inserted;  // 1.
    return;
  }
  if (!text_.isDetached() && newSize > 0) {  // 2.
    QString own;
    own.reserve(newSize + added);
    own.resize(newSize);
    char16_t* to = reinterpret_cast<char16_t*>(own.data());
    faultInAtOnce(to, static_cast<std::size_t>(newSize) * sizeof(char16_t));
    const char16_t* from = reinterpret_cast<const char16_t*>(text_.constData());
    std::memcpy(to, from, static_cast<std::size_t>(position) * sizeof(char16_t));
    std::memcpy(to + position, inserted.constData(),
                static_cast<std::size_t>(added) * sizeof(char16_t));
    std::memcpy(to + position + added, from + position + removed,
                static_cast<std::size_t>(tail) * sizeof(char16_t));
    text_ = std::move(own);
    return;
  }
  if (added == 0) {  // 3.
    text_.remove(position, removed);
  } else {
    if (newSize > size) text_.resize(newSize);
    char16_t* data = reinterpret_cast<char16_t*>(text_.data());
    std::memmove(data + position + added, data + position + removed,
                 static_cast<std::size_t>(tail) * sizeof(char16_t));
    std::memcpy(data + position, inserted.constData(),
                static_cast<std::size_t>(added) * sizeof(char16_t));
    if (newSize < size) text_.resize(newSize);
  }
  if (text_.capacity() > 2 * text_.size() + 65536) text_.squeeze();  // 4.
}

// 1. A removed selection is a step apart from what came before; 2. undo
// brings the selection back; 3. with the cursor inside the selection or at
// its start, undo leaves the cursor where it was.
void LineEditText::removeSelectedText() {
  if (!hasSelection() || selectionEnd_ > size()) return;
  separate_ = true;
  addCommand({Kind::SetSelection, 0, {}, cursor_, selectionStart_, selectionEnd_}, cursor_);
  const bool cursorInside = selectionStart_ <= cursor_ && cursor_ < selectionEnd_;
  removeText(cursorInside ? Kind::DeleteSelection : Kind::RemoveSelection, selectionStart_,
             selectionEnd_ - selectionStart_, cursor_);
  if (cursor_ > selectionStart_) cursor_ -= std::min(cursor_, selectionEnd_) - selectionStart_;
  deselect();
}

void LineEditText::insert(const QString& text) {
  removeSelectedText();
  insertText(text);
}

void LineEditText::backspace() {
  if (hasSelection()) {
    removeSelectedText();
  } else if (cursor_ > 0) {
    // One code point back, not a whole cluster: an accent typed last goes
    // alone.
    const int back =
        cursor_ > 1 && text_[cursor_ - 1].isLowSurrogate() && text_[cursor_ - 2].isHighSurrogate()
            ? 2
            : 1;
    removeText(Kind::Remove, cursor_ - back, back, cursor_ - 1);
    cursor_ -= back;
  }
}

void LineEditText::del() {
  if (hasSelection()) {
    removeSelectedText();
  } else if (cursor_ < size()) {
    removeText(Kind::Delete, cursor_, nextCharacter(cursor_) - cursor_, cursor_);
  }
}

void LineEditText::deleteSelection() {
  if (!hasSelection()) return;
  removeSelectedText();
  separate();
}

void LineEditText::clear() {
  selectionStart_ = 0;
  selectionEnd_ = size();
  removeSelectedText();
  separate();
}

void LineEditText::paste(const QString& text) {
  if (text.isEmpty() && !hasSelection()) return;
  separate();
  insert(text);
  separate();
}

// 1. Anything typed or composed takes the selection's place; 2. the
// replaced range goes; 3. the committed text goes in, or the cursor lands
// where the replacement leaves it; 4. the composing text stands at the
// cursor.
void LineEditText::compose(const QString& commit, int replacementStart, int replacementLength,
                           const QString& preedit, int preeditCursor) {
  if (!commit.isEmpty() || preedit != preedit_ || replacementLength > 0) removeSelectedText();
  int landing = cursor_;
  if (replacementStart <= 0)
    landing += static_cast<int>(commit.size()) - std::min(-replacementStart, replacementLength);
  cursor_ = clamp(cursor_ + replacementStart);
  if (replacementLength > 0) {
    selectionStart_ = cursor_;
    selectionEnd_ = std::min(cursor_ + replacementLength, size());
    removeSelectedText();
    deselect();
  }
  if (!commit.isEmpty())
    insertText(commit);
  else
    cursor_ = clamp(landing);
  preedit_ = preedit;
  preeditCursor_ = preeditCursor;
  preeditPosition_ = cursor_;
}

void LineEditText::selectComposed(int start, int length) {
  cursor_ = clamp(start + length);
  if (length != 0) {
    selectionStart_ = clamp(start);
    selectionEnd_ = cursor_;
    if (selectionEnd_ < selectionStart_) std::swap(selectionStart_, selectionEnd_);
  } else {
    deselect();
  }
}

void LineEditText::commitPreedit() {
  if (!isComposing()) return;
  if (commitRequest_) commitRequest_();
  preedit_.clear();
  preeditCursor_ = 0;
}

// ---------------------------------------------------------------------------
// History

// Undo goes on from one command to the one before it while they are of one
// kind, or the one before is part of a removed selection, or it has just
// brought a selection back and no step began there.
bool LineEditText::undoStopsBetween(Kind undone, Kind next) {
  return next != undone && next < Kind::RemoveSelection &&
         (undone < Kind::RemoveSelection || next == Kind::Separator);
}

bool LineEditText::redoStopsBetween(Kind redone, Kind next) {
  return next != redone && redone < Kind::RemoveSelection && next != Kind::Separator &&
         (next < Kind::RemoveSelection || redone == Kind::Separator);
}

// 1. Forget what could be redone; 2. mark where a new step begins; 3. keep
// the command, joined to the one before where both are one run of typing or
// deleting; 4. keep the history in its bound.
void LineEditText::addCommand(Command command, int stepCursor) {
  while (history_.size() > done_) {
    kept_ -= static_cast<std::size_t>(history_.back().text.size());
    history_.pop_back();
  }
  if (separate_ && done_ > 0 && history_.back().kind != Kind::Separator)
    history_.push_back({Kind::Separator, 0, {}, stepCursor, selectionStart_, selectionEnd_});
  separate_ = false;
  kept_ += static_cast<std::size_t>(command.text.size());
  Command* last = history_.empty() ? nullptr : &history_.back();
  const bool sameKind = last && last->kind == command.kind;
  // Typing on at the end of what was typed, or deleting on at one place.
  const bool appends =
      sameKind && ((command.kind == Kind::Insert &&
                    command.position == last->position + static_cast<int>(last->text.size())) ||
                   (command.kind == Kind::Delete && command.position == last->position));
  if (appends) {
    last->text += command.text;
  } else if (last && last->kind == command.kind && command.kind == Kind::Remove &&
             command.position + static_cast<int>(command.text.size()) == last->position) {
    last->text.prepend(command.text);
    last->position = command.position;
  } else {
    history_.push_back(std::move(command));
  }
  done_ = history_.size();
  forgetOldSteps();
}

// Whole steps go, oldest first, so that what stays can still be undone in
// order.
void LineEditText::forgetOldSteps() {
  if (kept_ <= kHistoryLimit) return;
  std::size_t forget = 0;
  std::size_t left = kept_;
  for (std::size_t k = 1; k <= done_; ++k) {
    left -= static_cast<std::size_t>(history_[k - 1].text.size());
    const bool stepStarts =
        k == done_ || (history_[k].kind != Kind::Separator &&
                       undoStopsBetween(history_[k].kind, history_[k - 1].kind));
    if (stepStarts) forget = k;
    if (stepStarts && left <= kHistoryLimit) break;
  }
  for (std::size_t k = 0; k < forget; ++k)
    kept_ -= static_cast<std::size_t>(history_[k].text.size());
  history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(forget));
  done_ -= forget;
  history_.shrink_to_fit();
}

void LineEditText::undo() {
  if (!canUndo()) return;
  deselect();
  while (done_ > 0) {
    const Command& command = history_[--done_];
    const int length = static_cast<int>(command.text.size());
    switch (command.kind) {
      case Kind::Separator:
        continue;
      case Kind::Insert:
        textRemoved(command.position, length);
        replaceText(command.position, length, {});
        cursor_ = command.position;
        break;
      case Kind::SetSelection:
        selectionStart_ = command.selectionStart;
        selectionEnd_ = command.selectionEnd;
        cursor_ = command.cursor;
        break;
      case Kind::Remove:
      case Kind::RemoveSelection:
      case Kind::Delete:
      case Kind::DeleteSelection:
        textInserted(command.position, command.text);
        replaceText(command.position, 0, command.text);
        cursor_ = command.kind == Kind::Delete            ? command.position
                  : command.kind == Kind::DeleteSelection ? command.cursor
                                                          : command.position + length;
        break;
    }
    if (done_ > 0 && undoStopsBetween(command.kind, history_[done_ - 1].kind)) break;
  }
}

void LineEditText::redo() {
  if (!canRedo()) return;
  deselect();
  while (done_ < history_.size()) {
    const Command& command = history_[done_++];
    const int length = static_cast<int>(command.text.size());
    switch (command.kind) {
      case Kind::Insert:
        textInserted(command.position, command.text);
        replaceText(command.position, 0, command.text);
        cursor_ = command.position + length;
        break;
      case Kind::Separator:
      case Kind::SetSelection:
        selectionStart_ = command.selectionStart;
        selectionEnd_ = command.selectionEnd;
        cursor_ = clamp(command.cursor);  // never past the text
        break;
      case Kind::Remove:
      case Kind::RemoveSelection:
      case Kind::Delete:
      case Kind::DeleteSelection:
        textRemoved(command.position, length);
        replaceText(command.position, length, {});
        cursor_ = command.position;
        deselect();
        break;
    }
    if (done_ < history_.size() && redoStopsBetween(command.kind, history_[done_].kind)) break;
  }
}

}  // namespace velunor
