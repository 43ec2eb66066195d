// The input box's text, cursor, selection and undo history, without a widget:
// each case is a short script of edits and what undo and redo then give.
#include "window/line_edit_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using velunor::LineEditText;

namespace {

// A script: "t:abc" types abc a character at a time, "p:abc" pastes abc as
// one step, "m:N" moves the cursor to N, "s:A,C" selects from A to C, "b"
// is Backspace, "d" is Delete, "u" undo, "r" redo.
void run(LineEditText& edit, const std::vector<std::string>& script) {
  for (const std::string& step : script) {
    const QString argument = QString::fromStdString(step.size() > 2 ? step.substr(2) : "");
    switch (step[0]) {
      case 't':
        for (const QChar c : argument) edit.insert(c);
        break;
      case 'p':
        edit.insertAsStep(argument);
        break;
      case 'm':
        edit.moveCursor(argument.toInt(), false);
        break;
      case 's':
        edit.setSelection(argument.section(u',', 0, 0).toInt(),
                          argument.section(u',', 1, 1).toInt());
        break;
      case 'b':
        if (edit.hasSelection())
          edit.removeSelection();
        else
          edit.remove(edit.cursor() - 1, edit.cursor());
        break;
      case 'd':
        if (edit.hasSelection())
          edit.removeSelection();
        else
          edit.remove(edit.cursor(), edit.cursor() + 1);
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
      // Selecting anew, even with the cursor in place, ends the step.
      {"1234", {"b", "s:0,3", "b", "u"}, "123", 3, 0},
      // Positions beyond the text are clamped.
      {"42", {"m:99", "t:1"}, "421", 3, 3},
      {"42", {"s:-5,99", "t:7"}, "7", 1, 1},
  };
  for (const HistoryCase& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " then " + ::testing::PrintToString(c.script));
    LineEditText edit;
    edit.setText(QString::fromLatin1(c.start));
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
  EXPECT_NE(edit.revision(), typed);
  edit.moveCursor(0, true);  // moving and selecting changes no text
  EXPECT_EQ(edit.revision(), typed + 1);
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
  edit.removeSelection();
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
  edit.removeSelection();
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

}  // namespace
