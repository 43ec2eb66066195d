// The window program's own start-up on a Wayland compositor (run by
// wayland_test.sh under a headless weston), driven from inside: each window
// of a fixed size, the main window, the About dialog and the error report,
// is asked for the maximised state (what the title bar's maximise button
// does) and the full-screen state, and paints in it. A window that did not
// take the compositor's size would end the connection, and the program with
// status 1. Each check prints "ok" or "FAIL"; the status is 0 only when all
// passed and the program ended as the user ends it.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <cstdio>

#include "window/about_form.h"
#include "window/application.h"
#include "window/error_report.h"
#include "window/main_form.h"

namespace {

int failures = 0;

void check(bool passed, const QString& what) {
  std::fprintf(stderr, "%s %s\n", passed ? "ok" : "FAIL", qPrintable(what));
  std::fflush(stderr);
  if (!passed) ++failures;
}

void mark(const char* step) {
  std::fprintf(stderr, "velunor-test: %s\n", step);
  std::fflush(stderr);
}

// Counts the states the compositor gives a window.
class StatesSeen : public QObject {
 public:
  explicit StatesSeen(QWindow* window) : window_(window) { window->installEventFilter(this); }
  ~StatesSeen() override {
    if (window_) window_->removeEventFilter(this);
  }
  int count(Qt::WindowState state) const { return state == Qt::WindowMaximized ? max_ : full_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange) {
      if (window_->windowStates() & Qt::WindowMaximized) ++max_;
      if (window_->windowStates() & Qt::WindowFullScreen) ++full_;
    }
    return false;
  }

 private:
  QPointer<QWindow> window_;
  int max_ = 0, full_ = 0;
};

// Asks for the maximised and the full-screen state in turn; each time the
// compositor gives it, the window is back in its normal state at its own
// size, and paints.
void takeStates(QWidget& widget, const QString& name) {
  check(QTest::qWaitForWindowExposed(&widget), name + " shown");
  QWindow* window = widget.windowHandle();
  const QSize own = widget.size();
  StatesSeen seen(window);
  for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
    const QString stateName = state == Qt::WindowMaximized ? "maximised" : "full-screen";
    window->setWindowStates(state);
    check(QTest::qWaitFor([&] { return seen.count(state) > 0; }, 10000),
          name + ": the compositor made it " + stateName);
    check(QTest::qWaitFor(
              [&] { return window->windowStates() == Qt::WindowNoState && widget.size() == own; },
              10000),
          name + ": back in its normal state at its own size after being " + stateName);
    widget.update();
    widget.repaint();
    QTest::qWait(200);
  }
}

void drive() {
  // The main window runs the events of its first showing while start-up is
  // still making the windows.
  if (velunor::mainForm == nullptr || velunor::aboutForm == nullptr) {
    QTimer::singleShot(10, drive);
    return;
  }
  velunor::TmainForm& main = *velunor::mainForm;
  takeStates(main, "main window");

  mark("About opens");
  QTimer::singleShot(0, [] {
    velunor::TaboutForm& about = *velunor::aboutForm;
    check(QTest::qWaitForWindowExposed(&about), "About shown");
    mark("About shown");
    check(about.windowHandle()->transientParent() == velunor::mainForm->windowHandle(),
          "About a transient child of the main window");
    takeStates(about, "About dialog");
    about.findChild<QPushButton*>(QStringLiteral("aboutCloseButton"))->click();
  });
  main.findChild<QAction*>(QStringLiteral("aboutMenuItem"))
      ->trigger();  // returns once the dialog is closed
  check(!velunor::aboutForm->isVisible(), "About closed by Ok");

  mark("error report opens");
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    check(box != nullptr, "error report shown");
    if (box == nullptr) return;
    takeStates(*box, "error report");
    box->button(QMessageBox::Ok)->click();
  });
  velunor::report(velunor::qtErrorReport(), "Floating point overflow");

  // A last repaint of the main window in its normal state, and time for the
  // compositor to answer it, before File > Exit.
  main.update();
  QTest::qWait(1000);
  check(main.isVisible() && main.windowHandle()->windowStates() == Qt::WindowNoState,
        "main window still shown");
  main.findChild<QAction*>(QStringLiteral("exit"))->trigger();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QTimer::singleShot(0, drive);
  const int status = velunor::runWindows(velunor::programWindows());
  return status != 0 ? status : (failures > 0 ? 2 : 0);
}
