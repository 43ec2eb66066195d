// The input box on its own with one word of a million and of ten million
// digits: how long each step inside the word takes, painting included,
// against Qt's line edit with a million (its ten million takes minutes).
// Each figure is the median of seven runs of the step from the same state.
// A second table times the first edit at the start, in the middle and at
// the end of a text just set or pasted, each from a text freshly brought
// in, for those edits are the ones that find it shared or its direction
// unknown. Run on a real X display (bench/line-edit.sh starts a virtual one);
// `--input-box` leaves Qt's line edit out.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "lineedit/long_line_edit.h"

namespace {

// Milliseconds from the event to the box painted again.
double timed(QWidget* box, const std::function<void()>& step) {
  QApplication::processEvents();
  QElapsedTimer timer;
  timer.start();
  step();
  box->repaint();
  QApplication::processEvents();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void key(QWidget* box, int code, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
  QApplication::sendEvent(box, &press);
  QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
  QApplication::sendEvent(box, &release);
}

// A left-button event of `type` in the middle of the box.
void sendMouse(QWidget* box, QEvent::Type type, Qt::MouseButtons buttons) {
  const QPoint middle = box->rect().center();
  QMouseEvent event(type, middle, box->mapToGlobal(middle), Qt::LeftButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(box, &event);
}

void click(QWidget* box) {
  sendMouse(box, QEvent::MouseButtonPress, Qt::LeftButton);
  sendMouse(box, QEvent::MouseButtonRelease, Qt::NoButton);
}

void doubleClick(QWidget* box) {
  click(box);
  sendMouse(box, QEvent::MouseButtonDblClick, Qt::LeftButton);
  sendMouse(box, QEvent::MouseButtonRelease, Qt::NoButton);
}

void typeFive(QWidget* box) {
  key(box, Qt::Key_5, {}, QStringLiteral("5"));
}

double median(std::vector<double> runs) {
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

template <class Box>
void setUp(Box& box) {
  box.resize(184, 21);
  box.show();
  QApplication::setActiveWindow(&box);
  box.setFocus();
  if constexpr (std::is_same_v<Box, QLineEdit>) box.setMaxLength(std::numeric_limits<int>::max());
}

// Steps inside the word from its middle; a paste and the first key after it.
template <class Box>
void measureSteps(const char* name, long digits) {
  Box box;
  setUp(box);
  const QString word(static_cast<qsizetype>(digits), u'7');
  const int middle = static_cast<int>(digits / 2);
  // Each step from the cursor in the middle of the word, the text whole.
  const auto fromTheMiddle = [&](const std::function<void()>& step) {
    std::vector<double> runs;
    for (int run = 0; run < 7; ++run) {
      if (box.text().size() != word.size()) box.setText(word);
      box.setCursorPosition(middle);
      runs.push_back(timed(&box, step));
    }
    return median(runs);
  };
  std::vector<double> paste, firstEdit;
  for (int run = 0; run < 7; ++run) {
    box.setText({});
    QApplication::clipboard()->setText(word);
    paste.push_back(timed(&box, [&] { key(&box, Qt::Key_V, Qt::ControlModifier); }));
    firstEdit.push_back(timed(&box, [&] { typeFive(&box); }));
  }
  QApplication::clipboard()->clear();
  const double right = fromTheMiddle([&] { key(&box, Qt::Key_Right, Qt::ControlModifier); });
  const double left = fromTheMiddle([&] { key(&box, Qt::Key_Left, Qt::ControlModifier); });
  const double selectLeft =
      fromTheMiddle([&] { key(&box, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier); });
  const double dbl = fromTheMiddle([&] { doubleClick(&box); });
  const double backspace =
      fromTheMiddle([&] { key(&box, Qt::Key_Backspace, Qt::ControlModifier); });
  const double single = fromTheMiddle([&] { click(&box); });
  std::vector<double> undoKey;
  for (int run = 0; run < 7; ++run) {
    box.setText(word);
    box.setCursorPosition(middle);
    typeFive(&box);
    undoKey.push_back(timed(&box, [&] { key(&box, Qt::Key_Z, Qt::ControlModifier); }));
  }
  std::printf("| %s | %ld | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f |\n", name,
              digits, median(paste), median(firstEdit), right, left, backspace, dbl, selectLeft,
              single, median(undoKey));
  std::fflush(stdout);
}

// The first edit at each place of a text just brought in, by setText or by
// a paste; the cursor is put in place first, untimed.
template <class Box>
void measureFirstEdits(const char* name, long digits, bool pasted) {
  Box box;
  setUp(box);
  const QString word(static_cast<qsizetype>(digits), u'7');
  const int size = static_cast<int>(digits);
  const auto bringIn = [&] {
    if (!pasted) return timed(&box, [&] { box.setText(word); });
    QApplication::clipboard()->setText(word);
    const double took = timed(&box, [&] { key(&box, Qt::Key_V, Qt::ControlModifier); });
    QApplication::clipboard()->clear();
    return took;
  };
  std::vector<double> in, undoIn;
  const auto firstEdit = [&](int place, const std::function<void()>& edit) {
    std::vector<double> runs;
    for (int run = 0; run < 7; ++run) {
      box.setText({});
      timed(&box, [] {});
      in.push_back(bringIn());
      if (box.cursorPosition() != place) timed(&box, [&] { box.setCursorPosition(place); });
      runs.push_back(timed(&box, edit));
    }
    return median(runs);
  };
  const auto deleteKey = [&] { key(&box, Qt::Key_Delete); };
  const auto backspaceKey = [&] { key(&box, Qt::Key_Backspace); };
  const auto type = [&] { typeFive(&box); };
  const double typeStart = firstEdit(0, type);
  const double deleteStart = firstEdit(0, deleteKey);
  const double typeMiddle = firstEdit(size / 2, type);
  const double backspaceMiddle = firstEdit(size / 2, backspaceKey);
  const double deleteMiddle = firstEdit(size / 2, deleteKey);
  const double typeEnd = firstEdit(size, type);
  const double backspaceEnd = firstEdit(size, backspaceKey);
  // Undoing the paste itself: the history forgets a paste of more than it
  // keeps, and setText starts none.
  for (int run = 0; run < 7; ++run) {
    box.setText({});
    timed(&box, [] {});
    bringIn();
    if (box.isUndoAvailable())
      undoIn.push_back(timed(&box, [&] { key(&box, Qt::Key_Z, Qt::ControlModifier); }));
  }
  char undo[32] = "-";
  if (!undoIn.empty()) std::snprintf(undo, sizeof undo, "%.1f", median(undoIn));
  std::printf("| %s | %ld | %s | %.1f | %s | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f |\n",
              name, digits, pasted ? "paste" : "setText", median(in), undo, typeStart, deleteStart,
              typeMiddle, backspaceMiddle, deleteMiddle, typeEnd, backspaceEnd);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const bool withQts = !(argc > 1 && std::strcmp(argv[1], "--input-box") == 0);
  std::printf(
      "| Box | Digits | Paste | First edit after it | Ctrl+Right | Ctrl+Left | Ctrl+Backspace | "
      "Double click | Ctrl+Shift+Left | Click | Undo of a key |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|\n");
  measureSteps<velunor::LongLineEdit>("input box", 1000000);
  measureSteps<velunor::LongLineEdit>("input box", 10000000);
  if (withQts) measureSteps<QLineEdit>("Qt's line edit", 1000000);
  std::printf(
      "\n| Box | Digits | Text in by | Bringing it in | Its undo | Type at start | Delete at start "
      "| Type in middle | Backspace in middle | Delete in middle | Type at end | Backspace at end "
      "|\n|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (const long digits : {1000000L, 10000000L}) {
    for (const bool pasted : {false, true})
      measureFirstEdits<velunor::LongLineEdit>("input box", digits, pasted);
  }
  if (withQts) {
    for (const bool pasted : {false, true})
      measureFirstEdits<QLineEdit>("Qt's line edit", 1000000, pasted);
  }
  return 0;
}
