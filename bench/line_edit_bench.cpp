// The input box on its own with one word of a million and of ten million
// digits: how long each step inside the word takes, painting included,
// against Qt's line edit with a million (its ten million takes minutes).
// Each figure is the median of seven runs of the step from the same state.
// Run on a real X display (bench/line-edit.sh starts Xvfb).
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>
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

void doubleClick(QWidget* box) {
  const QPoint middle = box->rect().center();
  const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
    QMouseEvent event(type, middle, box->mapToGlobal(middle), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &event);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  send(QEvent::MouseButtonDblClick, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
}

double median(std::vector<double> runs) {
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

template <class Box>
void measure(const char* name, long digits) {
  Box box;
  box.resize(184, 21);
  box.show();
  QApplication::setActiveWindow(&box);
  box.setFocus();
  if constexpr (std::is_same_v<Box, QLineEdit>) box.setMaxLength(std::numeric_limits<int>::max());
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
    firstEdit.push_back(timed(&box, [&] { key(&box, Qt::Key_5, {}, QStringLiteral("5")); }));
  }
  QApplication::clipboard()->clear();
  const double right = fromTheMiddle([&] { key(&box, Qt::Key_Right, Qt::ControlModifier); });
  const double left = fromTheMiddle([&] { key(&box, Qt::Key_Left, Qt::ControlModifier); });
  const double selectLeft =
      fromTheMiddle([&] { key(&box, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier); });
  const double dbl = fromTheMiddle([&] { doubleClick(&box); });
  const double backspace =
      fromTheMiddle([&] { key(&box, Qt::Key_Backspace, Qt::ControlModifier); });
  std::printf("| %s | %ld | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f |\n", name, digits,
              median(paste), median(firstEdit), right, left, backspace, dbl, selectLeft);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::printf(
      "| Box | Digits | Paste | First edit after it | Ctrl+Right | Ctrl+Left | Ctrl+Backspace | "
      "Double click | Ctrl+Shift+Left |\n|---|---|---|---|---|---|---|---|---|\n");
  measure<velunor::LongLineEdit>("input box", 1000000);
  measure<velunor::LongLineEdit>("input box", 10000000);
  measure<QLineEdit>("Qt's line edit", 1000000);
  return 0;
}
