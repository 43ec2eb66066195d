// The input box against Qt's own line edit: the same keys, clicks and input
// method events on both must leave the same text, cursor and selection, and
// a huge text must show its part in sight as a short text would.
#include "lineedit/long_line_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <limits>
#include <memory>

#include "form/main_form_description.h"
#include "lineedit/side_by_side.h"
#include "window/form_builder.h"
#include "window/window_fonts.h"

using velunor::LongLineEdit;

namespace {

// An input box's place on its page, and the window's font.
const QRect kGeometry = [] {
  // This runs before main, when there is no QApplication yet; a QRect needs none. The tests take
  // just the size from it, for every box is shown at its own place.
  const velunor::form::Bounds b =
      velunor::form::pageControl(velunor::Category::Length, velunor::form::PageRole::FromEdit)
          .bounds;
  return QRect(b.left, b.top, b.width, b.height);
}();
// A function and not a constant like kGeometry: a QFont wants the application to exist, and the
// font file is loaded in initTestCase, so the font may be made only once the tests run.
QFont windowFont() {
  return velunor::toQFont(velunor::form::mainFormSettings().font);
}

// A widget on its own top-level window, shown, with the window's font.
template <class Edit>
std::unique_ptr<Edit> shownEdit(const QString& text) {
  // Both kinds of box go through the same calls in the same order, so a difference found later
  // comes from the boxes and not from how they were set up. The caller owns the box, and the
  // window goes with it.
  auto edit = std::make_unique<Edit>();
  edit->setFont(windowFont());
  edit->resize(kGeometry.size());
  edit->setText(text);
  edit->show();
  // Focus counts only in the active window, so activation comes first. When a test shows a second
  // box, that one takes both over; the first still gets its keys, as QTest sends them straight to
  // the widget it is given.
  QApplication::setActiveWindow(edit.get());
  edit->setFocus();
  return edit;
}

// Plays a script on a box: keys as Qt spells them ("Ctrl+Shift+Left"),
// separated by blanks; a token in quotes is typed, character by character.
void play(QWidget* edit, const QString& script) {
  // The split at blanks comes before the quotes are looked at, so a quoted token cannot hold a
  // blank: "2.5e-3" in quotes works, "7 ft" would fall into two tokens.
  for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
    if (token.startsWith(u'"')) {
      // Takes the quotes off: a token of 8 characters, "2.5e-3" with its quotes, leaves the 6 from
      // position 1.
      QTest::keyClicks(edit, token.mid(1, token.size() - 2));
    } else {
      const QKeySequence sequence = QKeySequence::fromString(token);
      // A misspelt key that gives no sequence ends the whole run. Passed over, it would do nothing
      // in either box, and the comparison would hold without testing anything.
      if (sequence.isEmpty()) qFatal("no such key %s", qPrintable(token));
      // Just the first combination of the sequence is sent, so each key press needs a token of its
      // own.
      QTest::keyClick(edit, sequence[0].key(), sequence[0].keyboardModifiers());
    }
  }
}

// What a user sees of a box's state, spelled for a failure message.
template <class Edit>
QString state(const Edit& edit) {
  // The cursor beside the two ends of the selection also tells which end is the anchor: cursor 2
  // with selection 0-2 was selected from 0 forwards, cursor 0 with 0-2 backwards. Without a
  // selection Qt's line edit gives -1 for both ends, and the input box has to do the same for the
  // strings to match.
  return QStringLiteral("\"%1\" cursor %2 selection %3-%4")
      .arg(edit.text())
      .arg(edit.cursorPosition())
      .arg(edit.selectionStart())
      .arg(edit.selectionEnd());
}

// grab() draws the widget and its children by themselves, whatever lies over them on the screen;
// as images two such drawings compare pixel by pixel.
QImage picture(QWidget* widget) {
  return widget->grab().toImage();
}

}  // namespace

// Qt Test calls the private slots by itself: initTestCase first, then each test in the order
// declared. A slot named like a test with _data behind it runs before that test and fills a table,
// and the test then runs once for each row. Most expected results are not written down but taken
// from a QLineEdit given the same input, so the tests follow the Qt they are built with; where two
// boxes could agree on a wrong result, or Qt has no counterpart, the values are spelled out.
class LongLineEditTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, ahead of every test: the fonts must be there before the first box is laid out,
  // since click positions and pictures depend on the widths of the characters.
  void initTestCase() { velunor::loadTahoma(); }

  // A row gives a text, where the selection starts and where the cursor stands, and the keys. An
  // anchor equal to the cursor means no selection, one greater than it a selection made backwards.
  // What should come out is not in the row, since Qt's line edit decides it.
  void keysEditAsInQtsLineEdit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("script");
    // 20 characters with what word steps can trip over: a point between digits, two blanks at 6
    // and 7, and a comma at 14. The rows below start at 0, at the end, and at 15, right behind the
    // comma.
    const QString words = QStringLiteral("12.5e3  metres, 7 ft");
    QTest::newRow("typing at the end") << "1" << 1 << 1 << "\"2.5e-3\"";
    QTest::newRow("typing in the middle") << "15" << 1 << 1 << "\"2.\"";
    QTest::newRow("typing over a selection") << "1.5e3" << 1 << 4 << "\"0\"";
    // The cursor is at the left end of its selection here and at the right end in the next row, so
    // a step counted from the cursor and a jump to the selection's edge give different places:
    // here 2 or 4, there 3 or 1.
    QTest::newRow("Right with a selection") << "1.5e3" << 4 << 1 << "Right";
    QTest::newRow("Left with a selection") << "1.5e3" << 1 << 4 << "Left";
    QTest::newRow("Right then Left") << "1.5e3" << 0 << 0 << "Right Right Left";
    QTest::newRow("Home and End") << "1.5e3" << 2 << 2 << "Home \"-\" End \"0\"";
    QTest::newRow("Shift+Home selects back") << "1.5e3" << 3 << 3 << "Shift+Home";
    QTest::newRow("Shift+End selects on") << "1.5e3" << 1 << 1 << "Shift+End";
    QTest::newRow("Shift+Right twice") << "1.5e3" << 1 << 1 << "Shift+Right Shift+Right";
    // The first step brings the cursor from 3 back to the anchor at 2, where nothing is selected;
    // the second must select from 2 back to 1, so the anchor has to outlast the empty selection.
    QTest::newRow("Shift+Left past the anchor") << "1.5e3" << 2 << 3 << "Shift+Left Shift+Left";
    QTest::newRow("Ctrl+Right by words") << words << 0 << 0 << "Ctrl+Right Ctrl+Right Ctrl+Right";
    QTest::newRow("Ctrl+Left by words") << words << 20 << 20 << "Ctrl+Left Ctrl+Left Ctrl+Left";
    QTest::newRow("Ctrl+Shift+Right") << words << 0 << 0 << "Ctrl+Shift+Right Ctrl+Shift+Right";
    QTest::newRow("Backspace") << "1.5e3" << 5 << 5 << "Backspace Backspace";
    QTest::newRow("Backspace at the start") << "1.5e3" << 0 << 0 << "Backspace";
    QTest::newRow("Backspace over a selection") << "1.5e3" << 1 << 4 << "Backspace";
    QTest::newRow("Delete") << "1.5e3" << 0 << 0 << "Delete Delete";
    QTest::newRow("Delete at the end") << "1.5e3" << 5 << 5 << "Delete";
    QTest::newRow("Ctrl+Backspace deletes a word") << words << 15 << 15 << "Ctrl+Backspace";
    QTest::newRow("Ctrl+Delete deletes a word") << words << 0 << 0 << "Ctrl+Del";
    QTest::newRow("Ctrl+A then typing") << "1.5e3" << 2 << 2 << "Ctrl+A \"7\"";
    // The character beyond the BMP takes two positions, so the text is 3 long and the cursor at
    // its end. Backspace must take both halves.
    QTest::newRow("Backspace on a pair of surrogates") << "1\U0001D7D8" << 3 << 3 << "Backspace";
    QTest::newRow("Right over a pair of surrogates") << "\U0001D7D81" << 0 << 0 << "Right";
    // The accent is a position of its own but no place for the cursor: Right goes from 0 to 2.
    // Delete takes both as well, while Backspace from 2 removes the accent alone, as the next rows
    // check.
    QTest::newRow("Right over a combined accent") << "e\u0301x" << 0 << 0 << "Right";
    QTest::newRow("Delete of a combined accent") << "e\u0301x" << 0 << 0 << "Delete";
    QTest::newRow("Backspace leaves the base of an accent") << "e\u0301x" << 2 << 2 << "Backspace";
    QTest::newRow("undo of typing") << "1" << 1 << 1 << "\"234\" Ctrl+Z";
    QTest::newRow("undo after moving") << "1" << 1 << 1 << "\"23\" Home \"4\" Ctrl+Z";
    QTest::newRow("undo of a deletion") << "1.5e3" << 5 << 5 << "Backspace Backspace Ctrl+Z";
    QTest::newRow("undo of typing over a selection") << "1.5e3" << 4 << 1 << "\"7\" Ctrl+Z";
    QTest::newRow("undo then redo") << "1" << 1 << 1 << "\"23\" Ctrl+Z Ctrl+Shift+Z";
    QTest::newRow("Enter and Escape change nothing") << "1.5" << 1 << 1 << "Return Escape";
    // A long word: each step looks wider than its first look.
    QTest::newRow("Ctrl+Right over a word of 5000 digits")
        << QString(5000, u'5') + QStringLiteral(" m") << 0 << 0 << "Ctrl+Right";
    // The digits start at 2, so the first step goes from 5002 to 2 and the second over the short
    // word to 0.
    QTest::newRow("Ctrl+Left over a word of 5000 digits")
        << QStringLiteral("m ") + QString(5000, u'5') << 5002 << 5002 << "Ctrl+Left Ctrl+Left";
    QTest::newRow("Ctrl+Backspace over a word of 5000 digits")
        << QStringLiteral("1 ") + QString(5000, u'5') << 5002 << 5002 << "Ctrl+Backspace";
  }
  // Plays the script a token at a time and compares after each one, so a failure shows the first
  // key at which the boxes part and not just a different end.
  void keysEditAsInQtsLineEdit() {
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, cursor);
    QFETCH(QString, script);
    const auto ours = shownEdit<LongLineEdit>(text);
    const auto qts = shownEdit<QLineEdit>(text);
    // Qt's line edit stops at 32767 characters unless told otherwise, and the input box is not to
    // be measured against that limit. The text is already in by now; the longest row has 5002
    // characters.
    qts->setMaxLength(std::numeric_limits<int>::max());
    // A negative length puts the cursor before the anchor: anchor 4 and cursor 1 give a length of
    // -3. A length of 0 just places the cursor.
    ours->setSelection(anchor, cursor - anchor);
    qts->setSelection(anchor, cursor - anchor);
    for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
      play(ours.get(), token);
      play(qts.get(), token);
      QCOMPARE(state(*ours), state(*qts));
    }
  }

  // Which keys with a text type it: AltGr comes as Ctrl+Alt, joiners as
  // Ctrl+Shift; Ctrl alone is a command, a tab is not typed into a line.
  void keysWithATextTypeAsInQtsLineEdit_data() {
    // The modifiers travel as a plain int and become flags again when the event is made.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::newRow("AltGr") << int(Qt::ControlModifier | Qt::AltModifier) << "@";
    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << "e";
    QTest::newRow("Ctrl+Shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << "E";
    // The modifiers are those of the row before, so what differs is the kind of character: a
    // format character is typed where a letter is taken for a command.
    QTest::newRow("a joiner by Ctrl+Shift")
        << int(Qt::ControlModifier | Qt::ShiftModifier) << "\u200D";
    QTest::newRow("Alt") << int(Qt::AltModifier) << "e";
    QTest::newRow("private use") << int(Qt::NoModifier) << "\uE000";
    QTest::newRow("a pair of surrogates") << int(Qt::NoModifier) << "\U0001D7D8";
    QTest::newRow("a tab") << int(Qt::NoModifier) << "\t";
    QTest::newRow("a control character") << int(Qt::NoModifier) << "\x01";
  }
  void keysWithATextTypeAsInQtsLineEdit() {
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    const auto ours = shownEdit<LongLineEdit>(QStringLiteral("1"));
    const auto qts = shownEdit<QLineEdit>(QStringLiteral("1"));
    // The event is made by hand with Key_unknown, so no key binding can match and the box has to
    // decide by modifiers and text alone. Each box gets a fresh event, as handling one changes
    // whether it counts as accepted.
    for (QWidget* edit : {static_cast<QWidget*>(ours.get()), static_cast<QWidget*>(qts.get())}) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::KeyboardModifiers(modifiers), text);
      QApplication::sendEvent(edit, &press);
    }
    QCOMPARE(state(*ours), state(*qts));
  }

  // Where the platform has a selection clipboard (X11), a selection made by
  // keys or by the mouse is in it.
  void aSelectionIsTheSelectionClipboard() {
    QClipboard* clipboard = QApplication::clipboard();
    // Without such a clipboard there is nothing to compare, so the test is reported as skipped and
    // not as passed.
    if (!clipboard->supportsSelection()) QSKIP("no selection clipboard on this platform");
    const auto edit = shownEdit<LongLineEdit>(QStringLiteral("12.5e3 m"));
    play(edit.get(), QStringLiteral("Home Shift+Right Shift+Right"));
    // The selection may reach the clipboard only after some events have been handled, so the
    // comparison is tried again until it holds or time runs out.
    QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("12"));
    // A real double click ends with its button's release, which the test's
    // double click leaves out.
    const QPoint onM = edit->characterRect(7).center();
    // The character at 7 is the "m", a word by itself, so the double click must replace the "12"
    // in the selection clipboard by "m".
    QTest::mouseDClick(edit.get(), Qt::LeftButton, {}, onM);
    QTest::mouseRelease(edit.get(), Qt::LeftButton, {}, onM);
    QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("m"));
  }

  void clipboardKeysCopyCutAndPaste() {
    const auto edit = shownEdit<LongLineEdit>(QStringLiteral("12.5e3"));
    QClipboard* clipboard = QApplication::clipboard();
    // Positions 2 and 3 hold ".5". Copying must leave the text and the selection alone, or the cut
    // that follows would find nothing to take.
    edit->setSelection(2, 2);
    play(edit.get(), QStringLiteral("Ctrl+C"));
    QCOMPARE(clipboard->text(), QStringLiteral(".5"));
    play(edit.get(), QStringLiteral("Ctrl+X"));
    QCOMPARE(edit->text(), QStringLiteral("12e3"));
    play(edit.get(), QStringLiteral("End Ctrl+V"));
    QCOMPARE(edit->text(), QStringLiteral("12e3.5"));
    play(edit.get(), QStringLiteral("Ctrl+Z"));  // a paste is one step
    QCOMPARE(edit->text(), QStringLiteral("12e3"));
    // The second undo must reach the cut: the End between cut and paste is no step, and the two
    // edits were not joined into one.
    play(edit.get(), QStringLiteral("Ctrl+Z"));
    QCOMPARE(edit->text(), QStringLiteral("12.5e3"));
    clipboard->setText(QStringLiteral("7"));
    // Shift+Insert is the other key for pasting, and here it has to replace the whole text.
    play(edit.get(), QStringLiteral("Ctrl+A Shift+Ins"));
    QCOMPARE(edit->text(), QStringLiteral("7"));
  }

  void eachChangeOfTheTextIsToldOnce() {
    const auto edit = shownEdit<LongLineEdit>(QStringLiteral("1"));
    // The spy is made after the box got its first text, so it counts just what follows.
    QSignalSpy changes(edit.get(), &LongLineEdit::textChanged);
    // Two characters typed are two changes, for the signal comes with each edit and not with each
    // undo step.
    play(edit.get(), QStringLiteral("\"23\" Left Home Shift+End Ctrl+C"));
    QCOMPARE(changes.count(), 2);  // moving and copying change nothing
    QCOMPARE(changes.last().at(0).toString(), QStringLiteral("123"));
    edit->setText(QStringLiteral("123"));  // the same text again
    QCOMPARE(changes.count(), 2);
    // A text set by the program is told as well if it differs, although it cannot be undone.
    edit->setText(QStringLiteral("4"));
    QCOMPARE(changes.count(), 3);
    QVERIFY(!edit->isUndoAvailable());  // the program's text is no edit
    play(edit.get(), QStringLiteral("Ctrl+A Delete"));
    QCOMPARE(changes.count(), 4);
    QCOMPARE(changes.last().at(0).toString(), QString());
  }

  void mouseClicksPlaceAndSelectAsInQtsLineEdit() {
    const QString text = QStringLiteral("12.5e3 metres, 7 ft");
    const auto ours = shownEdit<LongLineEdit>(text);
    const auto qts = shownEdit<QLineEdit>(text);
    // Makes the same gesture on both boxes and compares at once. QFAIL returns from this lambda
    // and not from the test: the failure is recorded, and the gestures after it still run.
    const auto both = [&](const std::function<void(QWidget*)>& gesture, const char* what) {
      gesture(ours.get());
      gesture(qts.get());
      if (state(*ours) != state(*qts))
        QFAIL(qPrintable(QStringLiteral("%1: %2, Qt's %3").arg(what, state(*ours), state(*qts))));
    };
    // The boxes are not reset between gestures, so each one starts from the cursor and selection
    // the last one left, and a new gesture put in between changes what the later ones test.
    for (const int x : {1, 4, 10, 25, 40, 60, 100, 150, 183}) {
      both([x](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(x, 10)); }, "a click");
    }
    both(
        [](QWidget* w) {
          QTest::mousePress(w, Qt::LeftButton, {}, QPoint(12, 10));
          // A move is caused by no button, so its button is NoButton; that the left one is held
          // stands in the buttons beside it, and this tells a drag from a pointer passing over.
          QMouseEvent move(QEvent::MouseMove, QPointF(70, 10), w->mapToGlobal(QPointF(70, 10)),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
          QApplication::sendEvent(w, &move);
          QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(70, 10));
        },
        "a drag");
    // Extends the selection the drag left behind, so it has to come right after it.
    both(
        [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::ShiftModifier, QPoint(90, 10)); },
        "a shift click");
    both([](QWidget* w) { QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(50, 10)); },
         "a double click on a word");
    both([](QWidget* w) { QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(15, 10)); },
         "a double click on a number");
  }

  void aThirdClickSelectsTheWholeLine() {
    const auto ours = shownEdit<LongLineEdit>(QStringLiteral("12.5e3 metres"));
    const auto qts = shownEdit<QLineEdit>(QStringLiteral("12.5e3 metres"));
    for (QWidget* w : {static_cast<QWidget*>(ours.get()), static_cast<QWidget*>(qts.get())}) {
      // Qt's line edit takes a press for a third click only if it comes soon after a double click
      // and close to it, hence the same point and nothing in between.
      QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(60, 10));
      QTest::mousePress(w, Qt::LeftButton, {}, QPoint(60, 10));
    }
    // Spelled out besides the comparison: two boxes that both ignored the third click would agree
    // as well.
    QCOMPARE(ours->selectedText(), QStringLiteral("12.5e3 metres"));
    QCOMPARE(state(*ours), state(*qts));
  }

  void theContextMenuEditsAsALineEditsDoes() {
    const auto edit = shownEdit<LongLineEdit>(QStringLiteral("12.5e3"));
    edit->setSelection(0, 2);
    // Paste is offered only if there is something to paste, and the clipboard is shared by all
    // tests, so this one puts its own text there.
    QApplication::clipboard()->setText(QStringLiteral("9"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            edit->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(edit.get(), &event);
    // The menu is looked for once the event has been handled, so it must open without waiting for
    // a choice, and as a child of the box.
    auto* menu = edit->findChild<QMenu*>();
    QVERIFY(menu != nullptr);
    QStringList entries;
    for (QAction* action : menu->actions()) {
      // The entry's text carries its shortcut after a tab; it is cut off so that the list does not
      // depend on how a platform spells its keys.
      if (!action->isSeparator())
        entries << action->text().section(u'\t', 0, 0) + (action->isEnabled() ? "" : " (off)");
    }
    // Undo and Redo are off because setText leaves no history; Cut, Copy and Delete are on thanks
    // to the selection of "12".
    QCOMPARE(entries, (QStringList{"&Undo (off)", "&Redo (off)", "Cu&t", "&Copy", "&Paste",
                                   "Delete", "Select All"}));
    for (QAction* action : menu->actions())
      if (action->text().startsWith(QStringLiteral("Cu&t"))) action->trigger();
    QCOMPARE(edit->text(), QStringLiteral(".5e3"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));
    menu->close();
  }

  void aDroppedTextGoesWhereItFalls() {
    const auto edit = shownEdit<LongLineEdit>(QStringLiteral("12.5e3"));
    edit->setSelection(0, 2);
    QMimeData data;
    data.setText(QStringLiteral("9"));
    // One pixel inside the left edge of the "e", the character at 4, so the nearest gap is the one
    // before it: a "9" dropped there makes "12.5e3" into "12.59e3".
    const QPointF between4And5(edit->characterRect(4).left() + 1, 10);
    // Dragged over and away again: nothing changes.
    const auto dragOver = [&] {
      // A drop is preceded by an enter and moves, as in a real drag, and a box may refuse what it
      // has not seen enter.
      QDragEnterEvent enter(between4And5.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(edit.get(), &enter);
      QDragMoveEvent over(between4And5.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
      QApplication::sendEvent(edit.get(), &over);
    };
    dragOver();
    QDragLeaveEvent away;
    QApplication::sendEvent(edit.get(), &away);
    // A place shown while dragging must not become the cursor: cursor and selection are those from
    // before the drag.
    QCOMPARE(state(*edit), QStringLiteral("\"12.5e3\" cursor 2 selection 0-2"));
    // Dropped: in place, as a step of its own.
    dragOver();
    QDropEvent drop(between4And5, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(edit.get(), &drop);
    // The selected "12" is still there: a drop puts text in at its place and does not replace the
    // selection as a paste would.
    QCOMPARE(edit->text(), QStringLiteral("12.59e3"));
    edit->undo();
    QCOMPARE(edit->text(), QStringLiteral("12.5e3"));
  }

  void anInputMethodComposesThenCommits() {
    const auto edit = shownEdit<LongLineEdit>(QStringLiteral("1.5"));
    QSignalSpy changes(edit.get(), &LongLineEdit::textChanged);
    // The first argument is the text being composed, which the box shows at the cursor without
    // holding it.
    QInputMethodEvent composing(QStringLiteral("e3"), {});
    QApplication::sendEvent(edit.get(), &composing);
    QCOMPARE(edit->text(), QStringLiteral("1.5"));  // not yet the box's text
    QCOMPARE(changes.count(), 0);
    // An event with no composed text ends the composition, and its commit string is what gets
    // typed.
    QInputMethodEvent committing;
    committing.setCommitString(QStringLiteral("e3"));
    QApplication::sendEvent(edit.get(), &committing);
    QCOMPARE(edit->text(), QStringLiteral("1.5e3"));
    QCOMPARE(changes.count(), 1);
    // A method may replace text before the cursor: here the "5e3".
    QInputMethodEvent replacing;
    // The start counts from the cursor, which is at 5 in "1.5e3": -3 is position 2, and 3
    // characters from there are "5e3". With "25" in their place the text is "1.25" and the cursor
    // at 4.
    replacing.setCommitString(QStringLiteral("25"), -3, 3);
    QApplication::sendEvent(edit.get(), &replacing);
    QCOMPARE(edit->text(), QStringLiteral("1.25"));
    // A text this short fits the window whole, so its positions are those of the text.
    QCOMPARE(edit->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("1.25"));
    QCOMPARE(edit->inputMethodQuery(Qt::ImCursorPosition).toInt(), 4);
  }

  // Input methods ask for several things in one query, in an order of Qt's
  // choosing; every answer must measure from the same window of the text.
  void anInputMethodSeesAWindowOfAHugeText() {
    // Three million characters. The cursors below stand in the middle, at the start and at the
    // end, so the window is cut on both sides, then on one side, then on the other.
    const QString text = QStringLiteral("0123456789").repeated(300000);
    const auto edit = shownEdit<LongLineEdit>(text);
    for (const int cursor : {2000000, 0, 3000000}) {
      edit->setCursorPosition(cursor);
      QInputMethodQueryEvent query(Qt::ImSurroundingText | Qt::ImCursorPosition |
                                   Qt::ImAnchorPosition | Qt::ImAbsolutePosition);
      QApplication::sendEvent(edit.get(), &query);
      const QString around = query.value(Qt::ImSurroundingText).toString();
      const int at = query.value(Qt::ImCursorPosition).toInt();
      // The method must get a small piece: handing over the whole text at each query would cost a
      // copy of millions of characters.
      QVERIFY(around.size() <= 4096);
      QCOMPARE(query.value(Qt::ImAnchorPosition).toInt(), at);
      // The absolute position counts in the whole text, while the two before it count in the
      // window.
      QCOMPARE(query.value(Qt::ImAbsolutePosition).toInt(), cursor);
      // Compares up to five characters on each side of the cursor. At 0 the start is held at 0 and
      // ten characters after it are compared; at the end just the five before it are left.
      QCOMPARE(around.mid(std::max(at - 5, 0), 10), text.mid(std::max(cursor - 5, 0), 10));
      // A selection the method asks for, in the window's positions.
      QInputMethodEvent selecting(QString(), {{QInputMethodEvent::Selection, at, -2, {}}});
      // The selection reaches two characters back, and at cursor 0 there are none.
      if (cursor < 2) continue;
      QApplication::sendEvent(edit.get(), &selecting);
      QCOMPARE(edit->selectionStart(), cursor - 2);
      QCOMPARE(edit->selectionEnd(), cursor);
    }
  }

  // What is being composed at the right edge of a full box stays in sight.
  void whatIsComposedAtTheEdgeStaysInSight() {
    // Setting the text leaves the cursor at its end, and a hundred digits are wider than the box,
    // so there is no room to the right for the composed text unless the box scrolls.
    const auto edit = shownEdit<LongLineEdit>(QString(100, u'5'));
    QInputMethodEvent composing(QStringLiteral("123456789"), {});
    QApplication::sendEvent(edit.get(), &composing);
    const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY2(
        edit->contentsRect().contains(cursor.center()),
        qPrintable(
            QStringLiteral("%1,%2 in %3").arg(cursor.x()).arg(cursor.width()).arg(edit->width())));
    QCOMPARE(edit->text(), QString(100, u'5'));
  }

  // Goes through Qt's accessibility interfaces as a screen reader would. Reading must leave the
  // text alone, while each of the three edits has to act like one made by the user.
  void aScreenReaderReadsAndEditsTheText() {
    const auto edit = shownEdit<LongLineEdit>(QStringLiteral("12.5"));
    QSignalSpy changes(edit.get(), &LongLineEdit::textChanged);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(edit.get());
    QVERIFY(box != nullptr);
    QCOMPARE(box->role(), QAccessible::EditableText);
    QVERIFY(box->state().editable);
    QVERIFY(!box->state().readOnly);
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("12.5"));
    QAccessibleTextInterface* text = box->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), 4);
    QCOMPARE(text->text(1, 3), QStringLiteral("2."));
    // The first argument is the number of the selection, and a line edit has just one; the end is
    // not included, so 1 to 3 is "2.".
    text->setSelection(0, 1, 3);
    QCOMPARE(edit->selectedText(), QStringLiteral("2."));
    QVERIFY(text->characterRect(1).isValid());
    // Both calls use screen coordinates, so the middle of a character's rectangle must lead back
    // to that character.
    QCOMPARE(text->offsetAtPoint(text->characterRect(2).center()), 2);
    QAccessibleEditableTextInterface* editing = box->editableTextInterface();
    QVERIFY(editing != nullptr);
    editing->insertText(4, QStringLiteral("e3"));
    QCOMPARE(edit->text(), QStringLiteral("12.5e3"));
    editing->deleteText(0, 1);
    QCOMPARE(edit->text(), QStringLiteral("2.5e3"));
    box->setText(QAccessible::Value, QStringLiteral("7"));
    QCOMPARE(edit->text(), QStringLiteral("7"));
    QCOMPARE(changes.count(), 3);  // each told, as typing would be
    // A value set by a screen reader can be undone, unlike one the program sets with setText,
    // which clears the history.
    edit->undo();
    QCOMPARE(edit->text(), QStringLiteral("2.5e3"));
  }

  // Words and characters a reader asks for, far into a long text, come
  // with their places in the whole text.
  void aScreenReaderFindsWordsFarIntoALongText() {
    // 7 characters, 20000 digits and 5 more make 20012, so "ft" starts at 20010. Positions counted
    // from a piece of the text near its end would come out far smaller.
    const QString text = QStringLiteral("12.5 m ") + QString(20000, u'5') + QStringLiteral(" 7 ft");
    const auto edit = shownEdit<LongLineEdit>(text);
    QAccessibleTextInterface* reader =
        QAccessible::queryAccessibleInterface(edit.get())->textInterface();
    const auto size = static_cast<int>(text.size());
    int start = -1, end = -1;
    QCOMPARE(reader->textAtOffset(size - 1, QAccessible::WordBoundary, &start, &end), "ft");
    QCOMPARE(start, size - 2);
    QCOMPARE(end, size);
    // The "m" follows "12.5 " at 5, and the word comes without the blank after it.
    QCOMPARE(reader->textAtOffset(5, QAccessible::WordBoundary, &start, &end), "m");
    QCOMPARE(start, 5);
    QCOMPARE(reader->textBeforeOffset(size - 2, QAccessible::CharBoundary, &start, &end), " ");
    QCOMPARE(start, size - 3);
    QCOMPARE(reader->textAfterOffset(0, QAccessible::CharBoundary, &start, &end), "2");
    QCOMPARE(start, 1);
    // The box has a single line, so the line at any offset is the whole text, however long.
    QCOMPARE(reader->textAtOffset(9, QAccessible::LineBoundary, &start, &end), text);
  }

  void comingInByTabSelectsTheWholeValue() {
    // The tab order is the order in which the widgets are made, so the plain line edit must come
    // first for Tab to lead to the input box.
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* edit = new LongLineEdit(&window);
    edit->setText(QStringLiteral("12.5"));
    window.show();
    QApplication::setActiveWindow(&window);
    // This focus is given by the program; the input box must get its own by the key, for it is
    // coming in by Tab that selects the value.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), QStringLiteral("12.5"));
  }

  // Short texts: the box looks exactly as Qt's line edit, selection included.
  void aShortTextLooksAsInQtsLineEdit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::newRow("a number") << "12.5e3" << 0 << 0;
    QTest::newRow("selected") << "12.5e3" << 1 << 3;
    QTest::newRow("a line break shows as a blank") << "1\n2\t3" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
  }
  void aShortTextLooksAsInQtsLineEdit() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    // Both boxes lie at the same place in one window, one over the other; each is drawn by itself,
    // so that does not show in the pictures.
    QWidget window;
    auto* ours = new LongLineEdit(&window);
    auto* qts = new QLineEdit(&window);
    for (QWidget* w : {static_cast<QWidget*>(ours), static_cast<QWidget*>(qts)}) {
      w->setFont(windowFont());
      w->resize(kGeometry.size());
    }
    ours->setText(text);
    qts->setText(text);
    ours->setSelection(start, length);
    qts->setSelection(start, length);
    window.show();
    QCOMPARE(picture(ours), picture(qts));
  }

  // A huge text shows the part in sight exactly as a short text holding only
  // that part does, at its end and at its start.
  void aHugeTextShowsItsEndAndStartAsAShortTextWould() {
    const QString head = QStringLiteral("1.234567890");
    const QString tail = QStringLiteral("9876543210e-5 m");
    // Long enough that laying out the whole text would be felt, and made of one digit so that
    // sixty of them can stand for it in the short texts.
    const QString middle = QString(2000000, u'5');
    const auto huge = shownEdit<LongLineEdit>(head + middle + tail);
    // The sixty digits have to fill the box beside the tail: with fewer, the start of the short
    // text would come into sight and the pictures would differ.
    const auto shortEnd = shownEdit<LongLineEdit>(QString(60, u'5') + tail);
    const auto shortStart = shownEdit<LongLineEdit>(head + QString(60, u'5'));
    // Without focus no cursor blinks in the boxes, so a picture does not depend on the moment it
    // is taken.
    huge->clearFocus();
    shortEnd->clearFocus();
    shortStart->clearFocus();
    QCOMPARE(picture(huge.get()), picture(shortEnd.get()));  // setText leaves it at the end
    huge->setCursorPosition(0);
    shortStart->setCursorPosition(0);
    QCOMPARE(picture(huge.get()), picture(shortStart.get()));
    // Start and end must look different, or the comparisons above would also hold for a box that
    // always shows the same thing.
    QVERIFY(picture(huge.get()) != picture(shortEnd.get()));
    // A selection across the edge of sight shows up to the edge, as in Qt's
    // line edit holding only the start.
    QLineEdit qts(head + QString(60, u'5'));
    qts.setFont(windowFont());
    qts.resize(kGeometry.size());
    qts.show();
    // Focused once, as the input box was: a line edit then shows its cursor
    // over a selection.
    QApplication::setActiveWindow(&qts);
    qts.setFocus();
    qts.clearFocus();
    // Scrolls to the start, where the huge box already is, so both selections are made from the
    // same view.
    qts.setCursorPosition(0);
    // From 3003 back to 3 in the huge text; below, from 71, the end of the 11 + 60 characters,
    // back to 3 as well. The cursor is at 3 in both, and both selections run on past the right
    // edge.
    huge->setSelection(3003, -3000);
    qts.setSelection(71, -68);
    QCOMPARE(picture(huge.get()), picture(&qts));
    // Makes sure that a selection is seen at all.
    QVERIFY(picture(huge.get()) != picture(shortStart.get()));
  }

  // Faults the input box once had against Qt's line edit, each a row: the
  // steps go to both boxes, and after each both must hold and show the
  // same (text, cursor, selection, undo, clipboards, the cursor's place,
  // what input methods are told), and where the fault was in the look, look
  // the same pixel for pixel.
  void faultsAgainstQtsLineEdit_data() {
    using namespace side_by_side;
    // The row holds just an index into faults(), which gives the same list to this function and to
    // the test.
    QTest::addColumn<int>("fault");
    for (std::size_t i = 0; i < faults().size(); ++i)
      QTest::newRow(faults()[i].name) << static_cast<int>(i);
  }
  void faultsAgainstQtsLineEdit() {
    using namespace side_by_side;
    QFETCH(int, fault);
    const Fault& row = faults()[static_cast<std::size_t>(fault)];
    const std::vector<Step>& steps = row.steps;
    // The steps to play are given by their indices; here it is every one, in order.
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < steps.size(); ++i) all.push_back(i);
    // How the boxes look is compared where the faults were in the look;
    // elsewhere the cursor of a box without focus shows or not by history
    // (Qt's line edit keeps it hidden after an undo brings a selection back,
    // for it does not tell of that selection).
    const LooksAlike alike = [](QWidget* ours, QWidget* qts) {
      return picture(ours) == picture(qts);
    };
    // With six arguments this is the play() of side_by_side and not the one for key scripts above.
    // An empty LooksAlike leaves the look out of the comparison.
    const auto difference =
        play(steps, all, false, nullptr, windowFont(), row.inTheLook ? alike : LooksAlike{});
    if (difference)
      QFAIL(qPrintable(QStringLiteral("after step %1 (%2):\n  the input box:%3\n  Qt's:%4")
                           .arg(difference->step)
                           .arg(QString::fromStdString(steps[difference->step].name))
                           .arg(difference->ours, difference->qts)));
  }

 private:
  // A fault: its name, its steps, and whether it was in the look.
  struct Fault {
    // Names what went wrong at the time, not what the box does now, and is the row's name in the
    // test's output.
    const char* name;
    std::vector<side_by_side::Step> steps;
    // Off unless a row turns it on, so a new fault in how the box is drawn needs the true at its
    // end.
    bool inTheLook = false;
  };
  // The list is made on the first call, while the tests run, and kept to the end, so references to
  // its rows stay valid. A new fault is one more row: a name and the fewest steps that showed it.
  static const std::vector<Fault>& faults() {
    using namespace side_by_side;
    const auto set = [](const char* text) { return callStep(10, QString::fromUtf8(text), 0, 0); };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
      return keyStep(k, m);
    };
    const auto undo = [&] { return key(Qt::Key_Z, Qt::ControlModifier); };
    // Start and length count from the cursor, as in QInputMethodEvent: on "12.5" with the cursor
    // at 4, an empty text with -3 and 1 takes out the "2" at 1 and leaves "1.5" with the cursor at
    // its end.
    const auto commit = [](const char* text, int start, int length) {
      return inputMethodStep(QString::fromUtf8(text), start, length, {}, 0, false);
    };
    // The row that uses this click needs it to meet a composition still open and committed by
    // nobody, so endsComposition is taken off this one step.
    Step clickWhileComposing = clickStep(4, 1, false);
    clickWhileComposing.endsComposition = false;
    // The helpers above are used only while this list is being built, so the reference to key that
    // undo holds is not needed after this call.
    static const std::vector<Fault> all = {
        // Display
        {"a decomposed accent kept the text out of sight",
         {clipboardStep(QString::fromUtf8("e\u0301 12345678901234567890123456789"), false),
          key(Qt::Key_V, Qt::ControlModifier), key(Qt::Key_End)},
         true},
        {"tabs put the cursor out of the box", {set("1234567890\tx\tabcdefghijklmn")}, true},
        {"fallback fonts left the right of the box blank",
         {set("\u2764\U0001F3FD1\U0001D7D8+/+390_\u4e2dE3.8 \u6587  Eb\u4e2dam9"),
          typeStep(QStringLiteral("x"))},
         true},
        // Undo steps
        {"an input method's commit over a selection undid to nothing",
         {set("12.5"), key(Qt::Key_A, Qt::ControlModifier), commit("7", 0, 0), undo()}},
        {"select all, Delete, type undid to nothing",
         {set("12.5"), key(Qt::Key_A, Qt::ControlModifier), key(Qt::Key_Delete),
          typeStep(QStringLiteral("7")), undo()}},
        {"focus out and back ended the step",
         {typeStep(QStringLiteral("1")), focusStep(Qt::OtherFocusReason, Qt::OtherFocusReason),
          typeStep(QStringLiteral("2")), undo()}},
        {"Ctrl+V of an empty clipboard ended the step",
         {typeStep(QStringLiteral("12")), clipboardStep({}, false),
          key(Qt::Key_V, Qt::ControlModifier), typeStep(QStringLiteral("3")), undo()}},
        {"paste() of an empty clipboard ended the step",
         {typeStep(QStringLiteral("12")), clipboardStep({}, false), callStep(0, {}, 0, 0),
          typeStep(QStringLiteral("3")), undo()}},
        {"Backspace then Delete undid together",
         {set("1234"), key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_Backspace),
          key(Qt::Key_Delete), undo()}},
        {"two Ctrl+Backspace undid together",
         {set("12 34 56"), key(Qt::Key_Backspace, Qt::ControlModifier),
          key(Qt::Key_Backspace, Qt::ControlModifier), undo()}},
        // Keys
        {"Ctrl+Shift+Backspace was ignored",
         {set("12 34"), key(Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier)}},
        {"Ctrl+Alt+Backspace was ignored",
         {set("12 34"), key(Qt::Key_Backspace, Qt::ControlModifier | Qt::AltModifier)}},
        {"Meta+Backspace was ignored", {set("12 34"), key(Qt::Key_Backspace, Qt::MetaModifier)}},
        {"Alt+Backspace was ignored",
         {set("12 34"), typeStep(QStringLiteral("5")), key(Qt::Key_Backspace, Qt::AltModifier)}},
        {"Ctrl+K was ignored",
         {set("12 34"), key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_K, Qt::ControlModifier)}},
        {"Ctrl+U was ignored", {set("12 34"), key(Qt::Key_U, Qt::ControlModifier)}},
        {"Ctrl+Shift+Insert pasted the clipboard",
         {clipboardStep(QStringLiteral("5"), false), clipboardStep(QStringLiteral("7"), true),
          key(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier)}},
        {"Ctrl+Home was handled", {set("12 34"), key(Qt::Key_Home, Qt::ControlModifier)}},
        {"Ctrl+End was handled",
         {set("12 34"), key(Qt::Key_Left), key(Qt::Key_End, Qt::ControlModifier)}},
        {"Ctrl+Shift+Home was handled",
         {set("12 34"), key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier)}},
        {"Ctrl+Shift+A was handled",
         {set("12 34"), key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier)}},
        // Mouse
        {"a drag after a double click kept the first word",
         {set("12.5 metres long"), dragStep(20, 180, true)}},
        {"a middle click did not move the cursor", {set("12.5"), middleClickStep(10)}},
        {"a drag past the left edge crept a character a move",
         {set("12345678901234567890123456789012345678901234567890"), dragStep(150, -30, false)}},
        // Input methods
        {"a commit replacing before the cursor went in at the end",
         {set("12"), commit(".", -1, 0)}},
        {"an empty commit replacing left the cursor at the replacement",
         {set("12.5"), commit("", -3, 1)}},
        {"a composition not committed stayed after a click",
         {set("12.5"), inputMethodStep({}, 0, 0, QStringLiteral("ka"), 2, false),
          clickWhileComposing}},
        // Right to left
        {"right-to-left text was laid out left to right",
         {set("\u05e9\u05dc\u05d5\u05dd 12"), key(Qt::Key_Home), key(Qt::Key_Right)},
         true},
    };
    return all;
  }
};

QTEST_MAIN(LongLineEditTest)
#include "long_line_edit_test.moc"
