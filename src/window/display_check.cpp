#include "window/display_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>
#endif

namespace velunor {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
namespace {

// The Debian package that holds Qt's Wayland platform plugin.
constexpr const char* kWaylandPluginPackage = "qt6-wayland";

// How long the X server has to answer a connection, in seconds.
constexpr int kXServerWaitSeconds = 5;

// The folders Qt loads platform plugins from.
QStringList platformPluginFolders() {
  QStringList folders;
  for (const QString& path : QCoreApplication::libraryPaths()) {
    folders << path + QStringLiteral("/platforms");
  }
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
  const QString extra = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!extra.isEmpty()) {
    folders << extra;
  }
  return folders;
}

// Whether Qt's Wayland platform plugin is in one of those folders.
bool hasWaylandPlugin() {
  for (const QString& folder : platformPluginFolders()) {
    if (!QDir(folder).entryList({QStringLiteral("libqwayland-generic.*")}, QDir::Files).isEmpty()) {
      return true;
    }
  }
  return false;
}

// Whether a platform plugin in those folders has the name `name`, as Qt
// finds it: by the names in the plugin's metadata (read without loading
// the library), in any case.
bool hasPlatformPlugin(const QString& name) {
  for (const QString& folder : platformPluginFolders()) {
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
      if (!QLibrary::isLibrary(file.fileName())) continue;
      const QJsonObject metaData = QPluginLoader(file.absoluteFilePath()).metaData();
      const QJsonArray keys =
          metaData.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
      for (const auto& key : keys) {
        if (key.toString().compare(name, Qt::CaseInsensitive) == 0) return true;
      }
    }
  }
  return false;
}

// The Wayland display a client connects to: WAYLAND_DISPLAY, by default
// "wayland-0".
std::string waylandDisplayName() {
  return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
             ? std::string("wayland-0")
             : qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
}

// Its socket: the name in XDG_RUNTIME_DIR, or the name itself when it is a
// whole path. Empty when there is no XDG_RUNTIME_DIR to look in.
std::string waylandSocketPath(const std::string& name) {
  if (name.front() == '/') {
    return name;
  }
  const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (runtimeFolder.isEmpty()) {
    return {};
  }
  return runtimeFolder.toStdString() + "/" + name;
}

// Whether a compositor accepts connections on the socket.
bool compositorAnswers(const std::string& path) {
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    return false;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socketHandle = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socketHandle < 0) {
    return false;
  }
  const bool connected =
      connect(socketHandle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(socketHandle);
  return connected;
}

// A connection being made to an X server, shared with the thread that
// makes it.
struct XConnectionAttempt {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::shared_ptr<xcb_connection_t> connection;
};

// Makes the attempt's connection to the X server on `display`.
void connectToXServer(const std::shared_ptr<XConnectionAttempt>& attempt, const std::string& display) {
  std::shared_ptr<xcb_connection_t> made(xcb_connect(display.c_str(), nullptr), xcb_disconnect);
  const std::lock_guard<std::mutex> lock(attempt->mutex);
  attempt->connection = std::move(made);
  attempt->finished = true;
  attempt->done.notify_all();
}

enum class XAnswer { kAnswered, kRefused, kSilent };

// Connects to the X server on the display: kAnswered, with the connection
// in `connection`; kRefused where no server listens (or it refuses this
// user); kSilent where none has answered within kXServerWaitSeconds. xcb_connect
// waits for the server's answer as long as it takes, and a server that
// takes the connection and never answers (a stalled forwarded display)
// would hold the start for ever: it runs on a thread of its own, left to
// itself once the time is up (the program then ends).
XAnswer connectWithin(const std::string& display, std::shared_ptr<void>& connection) {
  auto attempt = std::make_shared<XConnectionAttempt>();
  try {
    std::thread(connectToXServer, attempt, display).detach();
  } catch (const std::system_error&) {
    connectToXServer(attempt, display);  // no thread to be had: waited for here
  }
  std::unique_lock<std::mutex> lock(attempt->mutex);
  if (!attempt->done.wait_for(lock, std::chrono::seconds(kXServerWaitSeconds), [&] { return attempt->finished; }))
    return XAnswer::kSilent;
  if (xcb_connection_has_error(attempt->connection.get()) != 0) return XAnswer::kRefused;
  connection = attempt->connection;
  return XAnswer::kAnswered;
}

// What keeps Qt's Wayland platform from starting on the Wayland display the
// environment names; empty when nothing does.
std::string waylandProblem() {
  const std::string name = waylandDisplayName();
  const std::string socketPath = waylandSocketPath(name);
  if (socketPath.empty())
    return "XDG_RUNTIME_DIR is not set, so the Wayland display " + name + " cannot be found";
  if (!compositorAnswers(socketPath))
    return "no Wayland compositor answers on the display " + name + " (" + socketPath + ")";
  if (!hasWaylandPlugin()) {
    return "the Wayland display " + name +
           " needs Qt's Wayland platform plugin (install the package " + kWaylandPluginPackage +
           ")";
  }
  return {};
}

// What keeps Qt's X11 platform from starting on the display DISPLAY names;
// empty when a server answers, and then `connection` holds the check's own.
std::string xProblem(std::shared_ptr<void>& connection) {
  const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
  if (display.empty()) return "DISPLAY is not set";
  switch (connectWithin(display, connection)) {
    case XAnswer::kAnswered:
      return {};
    case XAnswer::kRefused:
      return "no X server answers on the display " + display;
    case XAnswer::kSilent:
      break;
  }
  return "no X server answered on the display " + display + " within " +
         std::to_string(kXServerWaitSeconds) + " seconds";
}

// The platforms QT_QPA_PLATFORM names, in the order Qt tries them, read as
// Qt 6 reads them: its bytes as Latin-1, split at ";" and each part at ":"
// into a name and its options ("xcb:nograb" is "xcb"), empty parts skipped
// at both (";xcb;" and ":xcb" are "xcb"), the name in lower case ("XCB" is
// "xcb"). Blanks are part of the name: " xcb" is no "xcb".
QStringList namedPlatforms(const QByteArray& variable) {
  QStringList names;
  for (const QString& entry : QString::fromLatin1(variable).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QStringList parts = entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (!parts.isEmpty()) names << parts.front().toLower();
  }
  return names;
}

}  // namespace

DisplayCheck checkDisplay() {
  const std::string prefix = "velunor: no display to show the window on: ";
  const std::string virtualDisplay =
      " (start velunor in a desktop session, or on a virtual display: xvfb-run velunor)";
  // 1. The platforms to try: those QT_QPA_PLATFORM names, or as Qt chooses on
  //    its own, Wayland first when WAYLAND_DISPLAY is set or the session is a
  //    Wayland one, then X11.
  const QByteArray named = qgetenv("QT_QPA_PLATFORM");
  QStringList platforms = namedPlatforms(named);
  if (!named.isEmpty() && platforms.isEmpty())  // ";" or ":": Qt has none to try
    return {prefix + "QT_QPA_PLATFORM is \"" + named.toStdString() + "\", which names no platform",
            nullptr};
  if (named.isEmpty()) {
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland");
    if (!wayland && qEnvironmentVariableIsEmpty("DISPLAY"))
      return {prefix + "neither DISPLAY nor WAYLAND_DISPLAY is set" + virtualDisplay, nullptr};
    if (wayland) platforms << QStringLiteral("wayland");
    platforms << QStringLiteral("xcb");
  }
  // 2. In their order, as Qt tries them: the first that has a display behind
  //    it starts, as does any other platform Qt has; one Qt has no plugin
  //    for is passed over, as Qt passes over it. Where none is left, each
  //    one's problem.
  std::vector<std::string> problems;
  for (const QString& platform : platforms) {
    std::shared_ptr<void> connection;
    std::string problem;
    if (platform == QStringLiteral("xcb"))
      problem = xProblem(connection);
    else if (platform.startsWith(QStringLiteral("wayland")))
      problem = waylandProblem();
    else if (hasPlatformPlugin(platform))
      return {};
    else
      problem = "QT_QPA_PLATFORM names \"" + platform.toStdString() +
                "\", and Qt has no platform of that name";
    if (problem.empty()) return {{}, connection};
    problems.push_back(std::move(problem));
  }
  std::string message = prefix + problems.front();
  for (std::size_t k = 1; k < problems.size(); ++k) message += ", and " + problems[k];
  // X11 alone: a virtual X display would do.
  if (platforms == QStringList{QStringLiteral("xcb")}) message += virtualDisplay;
  return {message, nullptr};
}

#else

DisplayCheck checkDisplay() {
  return {};
}

#endif

}  // namespace velunor
