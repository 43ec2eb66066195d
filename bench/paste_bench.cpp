// A huge paste into the real window: how long until the result shows, how
// long each further keystroke takes, the CPU an idle window uses while the
// text stays, and the memory before and after the text is deleted, also
// after five more pastes of ten million digits.
// Run on a real X display (bench/paste.sh starts a virtual one).
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/floating_point_environment.h"
#include "lineedit/long_line_edit.h"
#include "window/main_form.h"
#include "window/window_fonts.h"

namespace {

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Sends a key to the widget and waits until everything it caused, painting
// included, is done; returns the milliseconds that took.
double key(QWidget* widget, int keyCode, Qt::KeyboardModifiers modifiers = {},
           const QString& text = {}) {
  QElapsedTimer timer;
  timer.start();
  QKeyEvent press(QEvent::KeyPress, keyCode, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, keyCode, modifiers, text);
  QApplication::sendEvent(widget, &release);
  widget->window()->repaint();
  QApplication::processEvents();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Runs the event loop for `seconds` and gives the CPU share it used.
double idleShare(double seconds) {
  const double start = cpuSeconds();
  QElapsedTimer timer;
  timer.start();
  while (static_cast<double>(timer.elapsed()) < seconds * 1000) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(5);
  }
  return (cpuSeconds() - start) / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  velunor::setFloatingPointEnvironment();
  QApplication application(argc, argv);
  velunor::loadTahoma();
  velunor::TmainForm window;
  window.localeFormat().pin('.');
  const auto control = [&window](const char* name) {
    return window.findChild<QWidget*>(QString::fromLatin1(name));
  };
  auto* const lengthFromEdit = qobject_cast<velunor::LongLineEdit*>(control("lengthFromEdit"));
  auto* const lengthToEdit = qobject_cast<QLineEdit*>(control("lengthToEdit"));
  QWidget* const lengthTabSheet = control("LengthTabSheet");
  qobject_cast<QTabWidget*>(control("PageControl1"))->setCurrentWidget(lengthTabSheet);
  // The window's own input box, or with "qt" Qt's line edit in its place,
  // handing each change to it: the baseline.
  const bool baseline = argc > 1 && std::strcmp(argv[1], "qt") == 0;
  QWidget* input = lengthFromEdit;
  if (baseline) {
    auto* edit = new QLineEdit(lengthTabSheet);
    edit->setGeometry(lengthFromEdit->geometry());
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(lengthFromEdit->text());
    QObject::connect(edit, &QLineEdit::textChanged, lengthFromEdit,
                     &velunor::LongLineEdit::setText);
    lengthFromEdit->hide();
    edit->show();
    input = edit;
  }
  // Shown, active, with the cursor blinking in the input box, as while typing.
  window.show();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  input->setFocus();
  idleShare(0.5);
  const long startKiB = residentKiB();

  const std::vector<long> sizes = baseline ? std::vector<long>{100000L, 1000000L}
                                           : std::vector<long>{100000L, 1000000L, 10000000L};
  for (const long digits : sizes) {
    QApplication::clipboard()->setText(QStringLiteral("1.") + QString(digits, QLatin1Char('5')));
    key(input, Qt::Key_A, Qt::ControlModifier);
    const double paste = key(input, Qt::Key_V, Qt::ControlModifier);
    const QString shown = lengthToEdit->text();
    QApplication::clipboard()->clear();
    // Typing at the end, then moving and editing across the whole text.
    double worstKey = 0;
    for (int k = 0; k < 5; ++k)
      worstKey = std::max(worstKey, key(input, Qt::Key_5, {}, QStringLiteral("5")));
    worstKey = std::max(worstKey, key(input, Qt::Key_Backspace));
    worstKey = std::max(worstKey, key(input, Qt::Key_Home));
    worstKey = std::max(worstKey, key(input, Qt::Key_Right, Qt::ControlModifier));
    worstKey = std::max(worstKey, key(input, Qt::Key_Left, Qt::ControlModifier));
    worstKey = std::max(worstKey, key(input, Qt::Key_End, Qt::ShiftModifier));
    worstKey = std::max(worstKey, key(input, Qt::Key_Right));
    const double idle = idleShare(3);
    const long withTextKiB = residentKiB();
    key(input, Qt::Key_A, Qt::ControlModifier);
    const double erase = key(input, Qt::Key_Delete);
    idleShare(0.5);
    std::printf(
        "%8ld digits: paste %7.1f ms (result %s), keystroke up to %7.1f ms, idle CPU %5.1f %%, "
        "delete %7.1f ms, memory %ld KiB with the text, %ld KiB after (start %ld KiB)\n",
        digits, paste, qPrintable(shown.left(12)), worstKey, idle * 100, erase, withTextKiB,
        residentKiB(), startKiB);
    std::fflush(stdout);
  }

  if (baseline) return 0;
  // Five more pastes of ten million digits, each deleted again.
  double worstPaste = 0;
  for (int round = 0; round < 5; ++round) {
    QApplication::clipboard()->setText(QStringLiteral("2.") + QString(10000000, QLatin1Char('5')));
    key(input, Qt::Key_A, Qt::ControlModifier);
    worstPaste = std::max(worstPaste, key(input, Qt::Key_V, Qt::ControlModifier));
    QApplication::clipboard()->clear();
    key(input, Qt::Key_A, Qt::ControlModifier);
    key(input, Qt::Key_Delete);
  }
  idleShare(0.5);
  std::printf("five more pastes of 10000000 digits: paste up to %7.1f ms, memory %ld KiB after\n",
              worstPaste, residentKiB());
  return 0;
}
