#include "window/fixed_size_windows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QSize>
#include <QVariant>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace velunor {
namespace {

// The size a window keeps, and the state the compositor last gave it, held
// on the window itself.
constexpr char kFixedSize[] = "velunorFixedSize";
constexpr char kShownStates[] = "velunorShownStates";

constexpr int kNoLargest = (1 << 24) - 1;  // what QWindow takes for no largest size
constexpr Qt::WindowStates kTakenStates = Qt::WindowMaximized | Qt::WindowFullScreen;

class FixedSizeWindows final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::WindowStateChange && type != QEvent::Resize)
      return false;
    auto* window = qobject_cast<QWindow*>(watched);
    if (window == nullptr || !window->isTopLevel()) return false;
    if (type == QEvent::Show) {
      release(*window);
    } else if (type == QEvent::WindowStateChange) {
      stateChanged(*window, static_cast<QWindowStateChangeEvent*>(event)->oldState());
    } else {
      resized(*window);
    }
    return false;  // Qt handles the event as ever
  }

 private:
  // Before the window's surface is made: a window whose smallest and largest
  // sizes are one keeps that size, but not as its largest.
  static void release(QWindow& window) {
    const QSize fixed = window.minimumSize();
    if (fixed.isEmpty() || fixed != window.maximumSize()) return;
    window.setProperty(kFixedSize, fixed);
    window.setProperty(kShownStates, QVariant::fromValue(int(Qt::WindowNoState)));
    window.setMaximumSize(QSize(kNoLargest, kNoLargest));
  }

  // The compositor changed the window's state (the window's states are the
  // compositor's at this moment). Maximised or full-screen, the window has
  // taken the compositor's size; it asks to be back in its normal state.
  static void stateChanged(QWindow& window, Qt::WindowStates oldStates) {
    if (!window.property(kFixedSize).isValid()) return;
    const Qt::WindowStates states = window.windowStates();
    window.setProperty(kShownStates, QVariant::fromValue(int(states)));
    if (!(states & kTakenStates) || (oldStates & kTakenStates)) return;
    QMetaObject::invokeMethod(
        &window,
        [target = QPointer<QWindow>(&window)] {
          if (target && target->isVisible())
            target->setWindowStates(target->windowStates() & ~kTakenStates);
        },
        Qt::QueuedConnection);
  }

  // In the normal state the window keeps its own size, whatever size the
  // compositor suggests (a compositor's suggestion there is a largest size).
  static void resized(QWindow& window) {
    const QVariant fixed = window.property(kFixedSize);
    if (!fixed.isValid() || window.size() == fixed.toSize()) return;
    if (Qt::WindowStates(window.property(kShownStates).toInt()) & kTakenStates) return;
    QMetaObject::invokeMethod(
        &window,
        [target = QPointer<QWindow>(&window)] {
          if (!target) return;
          const Qt::WindowStates shown(target->property(kShownStates).toInt());
          if (!(shown & kTakenStates)) target->resize(target->property(kFixedSize).toSize());
        },
        Qt::QueuedConnection);
  }
};

}  // namespace

void keepFixedSizeWindowsOnWayland() {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  static FixedSizeWindows* const filter = [] {
    auto* made = new FixedSizeWindows(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(made);
    return made;
  }();
  (void)filter;
}

}  // namespace velunor
