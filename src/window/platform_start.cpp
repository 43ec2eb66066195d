#include "window/platform_start.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "window/display_check.h"

namespace velunor {
namespace {

// A message Qt wrote while its platform started, kept to be handed on.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

// What the handler below shares with the start-up. Qt may write from any
// thread.
std::mutex heldMutex;
std::vector<HeldMessage> heldMessages;
QtMessageHandler handlerBefore = nullptr;
std::string startingPlatform;

// Qt's message handler while the platform starts.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Qt aborts once this returns: the program ends first, with its line.
    // Qt's reason is the first line of its text.
    const QByteArray reason = text.section(QLatin1Char('\n'), 0, 0).trimmed().toLocal8Bit();
    std::fprintf(stderr, "%sthe platform %s did not start (Qt: %s)\n", kNoDisplay,
                 startingPlatform.c_str(), reason.constData());
    std::fflush(stderr);
    std::_Exit(1);
  }
  try {
    const std::lock_guard<std::mutex> lock(heldMutex);
    heldMessages.push_back({type, QByteArray(context.category), text});
  } catch (...) {  // no memory for it: nothing may leave Qt's handler
  }
}

}  // namespace

void holdPlatformMessages(const std::string& platform) {
  startingPlatform = platform;
  handlerBefore = qInstallMessageHandler(holdMessage);
}

std::string screenProblem(const std::string& platform) {
  const std::string prefix = std::string(kNoDisplay) + "the platform " + platform;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return prefix + " has no screen";
  const qreal ratio = screen->devicePixelRatio();
  if (!std::isfinite(ratio) || ratio <= 0) {
    std::string message =
        prefix + " has a screen whose scale factor is " + QString::number(ratio).toStdString();
    for (const char* variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
      if (qEnvironmentVariableIsSet(variable))
        message +=
            std::string(" (") + variable + " is \"" + qgetenv(variable).toStdString() + "\")";
    }
    return message + ", not above 0";
  }
  if (screen->geometry().isEmpty()) return prefix + " has a screen of no size";
  return {};
}

void releasePlatformMessages() {
  qInstallMessageHandler(handlerBefore);
  std::vector<HeldMessage> held;
  {
    const std::lock_guard<std::mutex> lock(heldMutex);
    held.swap(heldMessages);
  }
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(
        nullptr, 0, nullptr, message.category.isEmpty() ? nullptr : message.category.constData());
    handlerBefore(message.type, context, message.text);
  }
}

}  // namespace velunor
