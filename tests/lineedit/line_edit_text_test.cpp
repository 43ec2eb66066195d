// The input box's text, cursor, selection and undo history, without a widget:
// each case is a short script of edits and what undo and redo then give.
#include "lineedit/line_edit_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using velunor::LineEditText;

namespace {

// A script: "t:abc" types abc a character at a time, "p:abc" pastes abc,
// "c:abc" is an input method's commit of abc, "m:N" moves the cursor to N,
// "s:A,C" selects from A to the cursor at C, "a" selects all, "b" is
// Backspace, "d" Delete, "w" Ctrl+Backspace, "x" deletes the selection as
// the menu does, "u" undo, "r" redo.
void run(LineEditText& edit, const std::vector<std::string>& script) {
  for (const std::string& step : script) {
    const QString argument = QString::fromStdString(step.size() > 2 ? step.substr(2) : "");
    switch (step[0]) {
      case 't':
        for (const QChar c : argument) edit.insert(c);
        break;
      case 'p':
        edit.paste(argument);
        break;
      case 'c':
        edit.compose(argument, 0, 0, {}, 0);
        break;
      case 'm':
        edit.moveCursor(argument.toInt(), false);
        break;
      case 's': {
        const int anchor = argument.section(u',', 0, 0).toInt();
        edit.setSelection(anchor, argument.section(u',', 1, 1).toInt() - anchor);
        break;
      }
      case 'a':
        edit.selectAll();
        break;
      case 'b':
        edit.backspace();
        break;
      case 'd':
        edit.del();
        break;
      case 'w':
        edit.cursorWordBackward(true);
        edit.del();
        break;
      case 'x':
        edit.deleteSelection();
        break;
      case 'u':
        edit.undo();
        break;
      case 'r':
        edit.redo();
        break;
      default:
        FAIL() << "no such step " << step;
    }
  }
}

struct HistoryCase {
  const char* start;
  std::vector<std::string> script;
  const char* text;  // after the script
  int cursor, anchor;
};

TEST(LineEditText, EditsAndTheirUndoSteps) {
  const HistoryCase cases[] = {
      // Typing on at one place is one step.
      {"", {"t:123", "u"}, "", 0, 0},
      {"", {"t:123", "u", "r"}, "123", 3, 3},
      // Moving the cursor in between makes two steps.
      {"", {"t:12", "m:0", "t:9", "u"}, "12", 0, 0},
      {"", {"t:12", "m:0", "t:9", "u", "u"}, "", 0, 0},
      // Backspace on and on is one step; undo gives back text and cursor.
      {"12345", {"b", "b", "b"}, "12", 2, 2},
      {"12345", {"b", "b", "b", "u"}, "12345", 5, 5},
      // Delete forwards from one place is one step too.
      {"12345", {"m:1", "d", "d", "u"}, "12345", 1, 1},
      // Deleting after typing is a step of its own.
      {"1", {"t:23", "b", "u"}, "123", 3, 3},
      // Typing over a selection is one step with the removal; undo brings the
      // selection back as it was, cursor on the side it was on.
      {"1.5e3", {"s:4,1", "t:7", "u"}, "1.5e3", 1, 4},
      {"1.5e3", {"s:1,4", "t:7"}, "173", 2, 2},
      // A paste is a step of its own, between typed steps.
      {"", {"t:1", "p:234", "t:5", "u", "u"}, "1", 1, 1},
      // Something new after an undo drops what could be redone.
      {"", {"t:12", "u", "t:3", "r"}, "3", 1, 1},
      // Undo and redo with nothing to do change nothing.
      {"42", {"u", "r"}, "42", 2, 2},
      // Removing a selection starts a step; undo brings the selection back.
      {"1234", {"b", "s:0,3", "b", "u"}, "123", 3, 0},
      // Select all, Delete, type: one step, undone to the selected text.
      {"12.5", {"a", "d", "t:7", "u"}, "12.5", 4, 0},
      // An input method's commit over a selection is one step with it too.
      {"12.5", {"a", "c:7", "u"}, "12.5", 4, 0},
      // A paste of nothing over no selection is no step at all.
      {"", {"t:12", "p:", "t:3", "u"}, "", 0, 0},
      // Backspace, then Delete at the same place: two steps.
      {"1234", {"m:2", "b", "d", "u"}, "134", 1, 1},
      {"1234", {"m:2", "b", "d", "u", "u"}, "1234", 2, 2},
      // Ctrl+Backspace twice: two steps, each undone to its word selected.
      {"12 34 56", {"w", "w", "u"}, "12 34 ", 3, 6},
      {"12 34 56", {"w", "w", "u", "u"}, "12 34 56", 6, 8},
      // Ctrl+Backspace with no word before deletes the character after.
      {"12", {"m:0", "w"}, "2", 0, 0},
      // A surrogate pair goes back as one; an accent typed last goes alone.
      {"1\U0001F600", {"b"}, "1", 1, 1},
      {"e\u0301", {"b"}, "e", 1, 1},
      // Delete takes the whole cluster after the cursor.
      {"e\u03012", {"m:0", "d"}, "2", 0, 0},
      // Positions beyond the text are clamped.
      {"42", {"m:99", "t:1"}, "421", 3, 3},
      // A selection from outside the text is refused; one too long stops at
      // the end.
      {"42", {"s:-5,99", "t:7"}, "427", 3, 3},
      {"42", {"s:1,99", "t:7"}, "47", 2, 2},
  };
  for (const HistoryCase& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " then " + ::testing::PrintToString(c.script));
    LineEditText edit;
    edit.setText(QString::fromUtf8(c.start));
    run(edit, c.script);
    EXPECT_EQ(edit.text().toStdString(), c.text);
    EXPECT_EQ(edit.cursor(), c.cursor);
    EXPECT_EQ(edit.anchor(), c.anchor);
  }
}

TEST(LineEditText, ATextTheProgramSetsForgetsTheHistoryAndCountsOnlyChanges) {
  LineEditText edit;
  run(edit, {"t:12"});
  const auto typed = edit.revision();
  edit.setText(QStringLiteral("12"));  // the same text: no change
  EXPECT_EQ(edit.revision(), typed);
  EXPECT_EQ(edit.cursor(), 2);
  EXPECT_FALSE(edit.canUndo());
  edit.setText(QStringLiteral("3"));
  const auto changed = edit.revision();
  EXPECT_NE(changed, typed);
  edit.moveCursor(0, true);  // moving and selecting changes no text
  EXPECT_EQ(edit.revision(), changed);
  EXPECT_EQ(edit.selectedText(), QStringLiteral("3"));
}

// The changes are told where they were made: the "0" typed after the "1" of
// "100" is at 1, though the text would also match a "0" put in at 2 or 3.
TEST(LineEditText, ChangesAreToldWhereTheyWereMade) {
  LineEditText edit;
  edit.setText(QStringLiteral("100"));
  edit.takeChanges();
  edit.moveCursor(1, false);
  run(edit, {"t:0", "b", "s:1,3", "t:7", "u"});
  std::vector<std::string> told;
  for (const LineEditText::Change& change : edit.takeChanges())
    told.push_back((change.insertion ? "+" : "-") + std::to_string(change.position) + " " +
                   change.text.toStdString());
  EXPECT_EQ(told, (std::vector<std::string>{"+1 0", "-1 0", "-1 00", "+1 7", "-1 7", "+1 00"}));
  EXPECT_TRUE(edit.takeChanges().empty());
  edit.setText(QStringLiteral("5"));  // the program's text: all out, all in
  ASSERT_EQ(edit.takeChanges().size(), 2U);
}

// Deleting most of a huge text kept its whole buffer.
TEST(LineEditText, FaultAShrunkTextKeptItsRoom) {
  LineEditText edit;
  run(edit, {"p:" + std::string(1000000, '5')});
  edit.setSelection(1, 1000000);
  edit.deleteSelection();
  EXPECT_EQ(edit.text(), QStringLiteral("5"));
  EXPECT_LT(edit.text().capacity(), 100000);
}

// The history held every pasted and deleted text for good: five pastes of
// ten million characters kept hundreds of megabytes after the box was empty.
TEST(LineEditText, FaultHugePastesStayedInTheHistory) {
  constexpr auto kLimit = static_cast<int>(LineEditText::kHistoryLimit);
  LineEditText edit;
  run(edit, {"t:1"});
  // A paste the history cannot hold is not undoable, nor anything before it.
  edit.selectAll();
  run(edit, {"p:" + std::string(static_cast<std::size_t>(kLimit) + 1, '5')});
  EXPECT_FALSE(edit.canUndo());
  // Deleting it keeps nothing either; the next small steps are undoable.
  edit.selectAll();
  edit.deleteSelection();
  EXPECT_FALSE(edit.canUndo());
  run(edit, {"t:12", "m:0", "t:3"});
  EXPECT_EQ(edit.text(), QStringLiteral("312"));
  run(edit, {"u", "u"});
  EXPECT_EQ(edit.text(), QString());
  // Up to the limit in all, the oldest whole steps go first.
  run(edit, {"p:" + std::string(static_cast<std::size_t>(kLimit) / 2, '7'),
             "p:" + std::string(static_cast<std::size_t>(kLimit) / 2, '8'), "p:9"});
  EXPECT_EQ(edit.text().size(), kLimit + 1);
  run(edit, {"u", "u"});
  EXPECT_EQ(edit.text().size(), kLimit / 2);
  EXPECT_FALSE(edit.canUndo());  // the first half went with the limit
  run(edit, {"r", "r"});
  EXPECT_EQ(edit.text().size(), kLimit + 1);
  EXPECT_TRUE(edit.text().endsWith(QStringLiteral("89")));
}

// Qt's line edit redoes a typed-over selection with the cursor inside it to
// a selection from -1, and the next key then wipes the text. Here the redo
// leaves no selection, and the key types.
TEST(LineEditText, RedoOfATypedOverSelectionLeavesNoBrokenSelectionAsQtsLineEditDoes) {
  LineEditText edit;
  edit.setText(QStringLiteral("12"));
  run(edit, {"s:2,1", "t:7", "u", "r"});
  EXPECT_EQ(edit.text(), QStringLiteral("17"));
  EXPECT_FALSE(edit.hasSelection());
  run(edit, {"t:8"});
  EXPECT_EQ(edit.text(), QStringLiteral("178"));
}

// A redo that stops where a step begins leaves the cursor where the step's
// first edit left it (after the first character typed, before the first
// deleted), as the desktop's line edit does, but never past the text, where
// Qt's line edit leaves it when the text was empty then.
TEST(LineEditText, RedoStopsWhereTheNextStepsFirstEditLeftTheCursorButNeverPastTheText) {
  LineEditText edit;
  run(edit, {"t:ab", "m:0", "t:x", "u", "u", "r"});
  EXPECT_EQ(edit.text(), QStringLiteral("ab"));
  EXPECT_EQ(edit.cursor(), 1);
  run(edit, {"r"});
  EXPECT_EQ(edit.text(), QStringLiteral("xab"));
  EXPECT_EQ(edit.cursor(), 1);
  edit.setText(QStringLiteral("12"));
  run(edit, {"a", "x", "t:3", "u", "u", "r"});
  EXPECT_EQ(edit.text(), QString());
  EXPECT_EQ(edit.cursor(), 0);  // Qt's line edit: 1, in an empty text
}

// A text reads right to left when its first strong character outside
// isolates does, as the toolkit decides it.
TEST(LineEditText, DirectionFromTheFirstStrongCharacter) {
  const struct {
    const char* text;
    bool rightToLeft;
  } cases[] = {
      {"", false},
      {"12.5 ", false},                       // no strong character
      {"12 \u05e9\u05dc\u05d5\u05dd", true},  // Hebrew after digits
      {"12 m \u05e9", false},                 // a Latin letter first
      {"Z\u05e9", false},                     // upper case is strong too
      {"\u0627\u0644 m", true},               // Arabic
      {"\u2067m\u2069\u05e9", true},          // a Latin letter inside an isolate
      {"\u00e9\u05e9", false},                // a Latin letter beyond ASCII
      {"\U0001D7D8\U00010900", true},         // a right-to-left letter beyond the BMP
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(c.text);
    LineEditText edit;
    edit.setText(text);
    EXPECT_EQ(edit.isRightToLeft(), c.rightToLeft);
    EXPECT_EQ(edit.isRightToLeft(), text.isRightToLeft());  // the toolkit's own rule agrees
  }
  // Half of a surrogate pair left alone (an input method replaced the
  // other half) has no direction.
  LineEditText edit;
  edit.setText(QString(QChar(0xd83d)) + QString::fromUtf8(".\u0627"));
  EXPECT_TRUE(edit.isRightToLeft());
  EXPECT_TRUE(edit.text().isRightToLeft());
}

// The direction follows edits before, at and after the first strong
// character, undo and redo included.
TEST(LineEditText, DirectionFollowsEdits) {
  LineEditText edit;
  edit.setText(QStringLiteral("12"));
  EXPECT_FALSE(edit.isRightToLeft());
  edit.insert(QString::fromUtf8("\u05e9"));  // after the digits: now the first strong
  EXPECT_TRUE(edit.isRightToLeft());
  edit.insert(QStringLiteral("m"));  // after it: no change
  EXPECT_TRUE(edit.isRightToLeft());
  edit.moveCursor(0, false);
  edit.insert(QStringLiteral("x"));  // before it: the new first strong
  EXPECT_FALSE(edit.isRightToLeft());
  edit.undo();
  EXPECT_TRUE(edit.isRightToLeft());
  edit.setSelection(2, 1);  // the Hebrew letter
  edit.del();
  EXPECT_FALSE(edit.isRightToLeft());  // "12m"
  edit.moveCursor(2, false);
  edit.insert(QString::fromUtf8("\u2067\u05e9\u2069"));  // an isolate before the m
  EXPECT_FALSE(edit.isRightToLeft());
  edit.setSelection(5, 1);  // the m
  edit.del();
  EXPECT_FALSE(edit.isRightToLeft());  // only isolated strong characters left
  edit.insert(QString::fromUtf8("\u0627"));
  EXPECT_TRUE(edit.isRightToLeft());
  EXPECT_EQ(edit.isRightToLeft(), edit.text().isRightToLeft());
}

// Runs of ASCII are passed over a block at a time: what stands at, before
// or after a block's edge, or inside an isolate across blocks, still counts.
TEST(LineEditText, DirectionPastLongRunsOfDigits) {
  const QString digits40(40, u'7');
  const struct {
    QString text;
    bool rightToLeft;
  } cases[] = {
      {QString(200, u'7'), false},                           // no strong character
      {digits40 + QChar(0x05e9), true},                      // Hebrew after a block
      {QString(31, u'7') + QChar(0x05e9) + digits40, true},  // just before a block's end
      {QString(32, u'7') + QStringLiteral("m") + QChar(0x05e9), false},  // at a block's edge
      {QString(64, u'7') + QStringLiteral("Z") + QChar(0x0627), false},  // upper case
      {QString(100, u'7') + QChar(0x00e9) + QChar(0x05e9), false},       // a letter beyond ASCII
      {QChar(0x2067) + QString(100, u'7') + QStringLiteral("m") + QChar(0x2069) + digits40 +
           QChar(0x05e9),
       true},  // a Latin letter in an isolate that spans blocks
      {QChar(0x2067) + QString(100, u'7') + QChar(0x2069) + digits40 + QStringLiteral("m"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    LineEditText edit;
    edit.setText(c.text);
    EXPECT_EQ(edit.isRightToLeft(), c.rightToLeft);
    EXPECT_EQ(edit.isRightToLeft(), c.text.isRightToLeft());  // the toolkit's own rule agrees
  }
  // An edit before the known part of a long run looks again.
  LineEditText edit;
  edit.setText(QString(1000, u'7'));
  EXPECT_FALSE(edit.isRightToLeft());
  edit.moveCursor(500, false);
  edit.insert(QString(QChar(0x05e9)));
  EXPECT_TRUE(edit.isRightToLeft());
  edit.moveCursor(0, false);
  edit.insert(QStringLiteral("m"));
  EXPECT_FALSE(edit.isRightToLeft());
}

struct WordCase {
  const char* text;
  int from;
  int next, previous;
};

// A word is a run of letters and digits, or of punctuation, with the blanks
// after it; control characters count as blanks.
TEST(LineEditText, WordSteps) {
  const WordCase cases[] = {
      {"12.5 metres", 0, 2, 0},    // digits stop at the point
      {"12.5 metres", 2, 3, 0},    // the point is a word of its own
      {"12.5 metres", 3, 5, 2},    // digits, then the blank after them
      {"12.5 metres", 5, 11, 3},   // the last word runs to the end
      {"12.5 metres", 11, 11, 5},  // the end stays
      {"1e+3", 1, 2, 0},           // letters and digits run together
      {"a\tb", 0, 2, 0},           // a tab is a blank
      {"a\x01"
       "b",
       0, 2, 0},           // so is a control character
      {"a--+b", 1, 4, 0},  // a run of punctuation
      {"a--+b", 4, 5, 1},
      {"  x", 0, 2, 0},  // blanks first: skipped
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.from));
    LineEditText edit;
    edit.setText(QString::fromUtf8(c.text));
    EXPECT_EQ(edit.nextWord(c.from), c.next);
    EXPECT_EQ(edit.previousWord(c.from), c.previous);
  }
}

// Runs of ASCII letters and digits are passed over a block at a time: what
// ends a word at, before or after a block's edge still ends it.
TEST(LineEditText, WordStepsAcrossLongRuns) {
  const QString digits40(40, u'7');
  const struct {
    QString text;
    int from;
    int next, previous;
  } cases[] = {
      {QString(70, u'7') + QStringLiteral(".5"), 0, 70, 0},
      {QString(70, u'7') + QStringLiteral(".5"), 70, 71, 0},
      {QString(32, u'7') + QStringLiteral(" x"), 0, 33, 0},            // a blank at a block's edge
      {QString(31, u'7') + QStringLiteral("-") + digits40, 0, 31, 0},  // punctuation just before it
      {QString(31, u'7') + QStringLiteral("-") + digits40, 72, 72, 32},
      {digits40 + QChar(0x00e9) + digits40 + QStringLiteral(" x"), 0, 82,
       0},  // a letter beyond ASCII
      {digits40 + QChar(0x00e9) + digits40 + QStringLiteral(" x"), 81, 82, 0},
      {QString(33, u'7') + QChar(0x3000) + digits40, 0, 34, 0},  // a blank beyond ASCII
      {QString(33, u'7') + QChar(0x3000) + digits40, 74, 74, 34},
      {digits40 + QChar(0x2028) + digits40, 0, 41, 0},  // a line break, shown blank
      {digits40 + QChar(0x2028) + digits40, 81, 81, 41},
      {digits40 + QStringLiteral(" ") + digits40, 0, 41, 0},  // a blank inside a block
      {digits40 + QStringLiteral(" ") + digits40, 81, 81, 41},
      {digits40 + QStringLiteral(":") + digits40, 0, 40, 0},  // punctuation inside a block
      {digits40 + QStringLiteral(":") + digits40, 81, 81, 41},
      {digits40 + QStringLiteral("_") + digits40, 0, 81, 0},  // no punctuation of its own
      {QStringLiteral("aZ09").repeated(16) + QStringLiteral("@b"), 0, 64, 0},
      {QStringLiteral("aZ09").repeated(16) + QStringLiteral("@b"), 64, 65, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.text.size()) + " characters from " + std::to_string(c.from));
    LineEditText edit;
    edit.setText(c.text);
    EXPECT_EQ(edit.nextWord(c.from), c.next);
    EXPECT_EQ(edit.previousWord(c.from), c.previous);
  }
}

// The box edits its own copy of a text the program set or a paste brought:
// the caller's string stays as it was, whatever is edited where.
TEST(LineEditText, EditsLeaveTheCallersTextAlone) {
  const struct {
    std::vector<std::string> script;
    const char* text;
  } cases[] = {
      {{"m:0", "t:x"}, "x123456"},
      {{"m:3", "t:x"}, "123x456"},
      {{"t:x"}, "123456x"},
      {{"m:0", "d"}, "23456"},
      {{"m:3", "b"}, "12456"},
      {{"b"}, "12345"},
      {{"a", "t:9"}, "9"},
      {{"m:0", "t:x", "u"}, "123456"},
      {{"m:2", "p:ab", "u", "r"}, "12ab3456"},
      {{"m:0", "t:ab", "m:8", "t:c", "m:4", "d", "b"}, "ab1456c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString set = QStringLiteral("123456");
    const QString kept = set;
    LineEditText edit;
    edit.setText(kept);
    run(edit, c.script);
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.text));
    EXPECT_EQ(kept, set);
    // The same from a paste into the empty box.
    LineEditText pasted;
    pasted.paste(kept);
    run(pasted, c.script);
    EXPECT_EQ(pasted.text(), QString::fromUtf8(c.text));
    EXPECT_EQ(kept, set);
  }
  // Megabytes: copied into a buffer faulted in at once.
  const QString huge(1'500'000, u'7');
  LineEditText edit;
  edit.setText(huge);
  edit.moveCursor(0, false);
  edit.insert(QStringLiteral("x"));
  EXPECT_EQ(edit.text().size(), 1'500'001);
  EXPECT_EQ(edit.text().front(), u'x');
  EXPECT_EQ(QStringView(edit.text()).mid(1), huge);
  EXPECT_EQ(huge.count(u'7'), 1'500'000);
  edit.moveCursor(750'000, false);
  edit.del();
  edit.insert(QStringLiteral("yz"));
  EXPECT_EQ(edit.text().size(), 1'500'002);
  EXPECT_EQ(QStringView(edit.text()).mid(749'999, 4), QStringLiteral("7yz7"));
}

// A word step inside ten million digits walks the run itself: it once laid
// out ever wider windows of it.
TEST(LineEditText, FaultWordStepsInsideALongNumberLaidOutTheText) {
  LineEditText edit;
  edit.setText(QString(10'000'000, u'7') + QStringLiteral(" m"));
  EXPECT_EQ(edit.nextWord(5'000'000), 10'000'001);
  EXPECT_EQ(edit.previousWord(5'000'000), 0);
  edit.selectWordAt(5'000'000);
  EXPECT_EQ(edit.selectionStart(), 0);
  EXPECT_EQ(edit.selectionEnd(), 10'000'000);
}

struct ComposeCase {
  const char* start;  // the cursor at its end
  const char* commit;
  int replacementStart, replacementLength;
  const char* text;
  int cursor;
};

// An input method's commit replaces text relative to the cursor.
TEST(LineEditText, InputMethodCommitsReplaceAroundTheCursor) {
  const ComposeCase cases[] = {
      {"12", ".", -1, 0, "1.2", 2},   // put in before the last character
      {"12.5", "", -3, 1, "1.5", 3},  // an empty commit removes; the cursor stays at the end
      {"12", "3", 0, 0, "123", 3},    // a plain commit
      {"12", "x", -2, 2, "x", 1},     // the whole text replaced
      {"12", "x", -5, 0, "x12", 1},   // a start before the text is the text's start
  };
  for (const ComposeCase& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " commit " + c.commit);
    LineEditText edit;
    edit.setText(QString::fromUtf8(c.start));
    edit.compose(QString::fromUtf8(c.commit), c.replacementStart, c.replacementLength, {}, 0);
    EXPECT_EQ(edit.text().toStdString(), c.text);
    EXPECT_EQ(edit.cursor(), c.cursor);
  }
}

// A composition the input method does not commit is dropped when the
// cursor moves.
TEST(LineEditText, ACompositionLeftUncommittedIsDroppedWhenTheCursorMoves) {
  LineEditText edit;
  edit.setText(QStringLiteral("12"));
  int asked = 0;
  edit.setCommitRequest([&] { ++asked; });
  edit.compose({}, 0, 0, QStringLiteral("ka"), 2);
  EXPECT_TRUE(edit.isComposing());
  edit.moveCursor(0, false);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(edit.isComposing());
  EXPECT_EQ(edit.text(), QStringLiteral("12"));
}

}  // namespace
