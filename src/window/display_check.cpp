#include "window/display_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>
#include <vector>
#endif

namespace velunor {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
namespace {

// The Debian package that holds Qt's Wayland platform plugin.
constexpr const char* kWaylandPluginPackage = "qt6-wayland";

// Whether Qt's Wayland platform plugin is in one of the folders Qt loads
// platform plugins from.
bool hasWaylandPlugin() {
  QStringList folders;
  for (const QString& path : QCoreApplication::libraryPaths()) {
    folders << path + QStringLiteral("/platforms");
  }
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
  const QString extra = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!extra.isEmpty()) {
    folders << extra;
  }
  for (const QString& folder : folders) {
    if (!QDir(folder).entryList({QStringLiteral("libqwayland-generic.*")}, QDir::Files).isEmpty()) {
      return true;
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

// A connection to the X server on the display, or null when none answers
// (or it refuses this user).
std::shared_ptr<void> connectToXServer(const std::string& display) {
  std::shared_ptr<xcb_connection_t> connection(xcb_connect(display.c_str(), nullptr),
                                               xcb_disconnect);
  if (xcb_connection_has_error(connection.get()) != 0) {
    return nullptr;
  }
  return connection;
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
  connection = connectToXServer(display);
  if (connection == nullptr) return "no X server answers on the display " + display;
  return {};
}

// The platforms QT_QPA_PLATFORM names, in the order Qt tries them ("wayland;xcb",
// each without its options: "xcb:option" is "xcb").
QStringList namedPlatforms() {
  QStringList names;
  for (const QString& entry :
       qEnvironmentVariable("QT_QPA_PLATFORM").split(QLatin1Char(';'), Qt::SkipEmptyParts))
    names << entry.section(QLatin1Char(':'), 0, 0).trimmed();
  return names;
}

}  // namespace

DisplayCheck checkDisplay() {
  const std::string prefix = "velunor: no display to show the window on: ";
  const std::string virtualDisplay =
      " (start velunor in a desktop session, or on a virtual display: xvfb-run velunor)";
  // 1. The platforms to try: those QT_QPA_PLATFORM names, or as Qt chooses on
  //    its own, Wayland first when WAYLAND_DISPLAY is set or the session is a
  //    Wayland one, then X11. A platform other than these two (offscreen,
  //    vnc, eglfs...) is Qt's to start.
  QStringList platforms = namedPlatforms();
  const bool chosen = !platforms.isEmpty();
  if (!chosen) {
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland");
    if (!wayland && qEnvironmentVariableIsEmpty("DISPLAY"))
      return {prefix + "neither DISPLAY nor WAYLAND_DISPLAY is set" + virtualDisplay, nullptr};
    if (wayland) platforms << QStringLiteral("wayland");
    platforms << QStringLiteral("xcb");
  }
  for (const QString& platform : platforms) {
    if (!platform.startsWith(QStringLiteral("wayland")) && platform != QStringLiteral("xcb"))
      return {};
  }
  // 2. The first that has a display behind it starts; else each one's problem.
  std::vector<std::string> problems;
  for (const QString& platform : platforms) {
    std::shared_ptr<void> connection;
    std::string problem =
        platform == QStringLiteral("xcb") ? xProblem(connection) : waylandProblem();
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
