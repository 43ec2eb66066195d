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

}  // namespace

DisplayCheck checkDisplay() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    return {};
  }
  const std::string prefix = "velunor: no display to show the window on: ";
  const std::string virtualDisplay =
      " (start velunor in a desktop session, or on a virtual display: xvfb-run velunor)";
  const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                       qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland");
  if (!wayland && display.empty()) {
    return {prefix + "neither DISPLAY nor WAYLAND_DISPLAY is set" + virtualDisplay, nullptr};
  }
  std::string waylandProblem;
  if (wayland) {
    const std::string name = waylandDisplayName();
    const std::string socketPath = waylandSocketPath(name);
    if (socketPath.empty()) {
      waylandProblem =
          "XDG_RUNTIME_DIR is not set, so the Wayland display " + name + " cannot be found";
    } else if (!compositorAnswers(socketPath)) {
      waylandProblem =
          "no Wayland compositor answers on the display " + name + " (" + socketPath + ")";
    } else if (!hasWaylandPlugin()) {
      waylandProblem = "the Wayland display " + name +
                       " needs Qt's Wayland platform plugin (install the package " +
                       kWaylandPluginPackage + ")";
    } else {
      return {};
    }
  }
  std::string xProblem;
  if (display.empty()) {
    xProblem = "DISPLAY is not set";
  } else if (std::shared_ptr<void> connection = connectToXServer(display)) {
    return {{}, connection};
  } else {
    xProblem = "no X server answers on the display " + display;
  }
  if (waylandProblem.empty()) {
    return {prefix + xProblem + virtualDisplay, nullptr};
  }
  return {prefix + waylandProblem + ", and " + xProblem, nullptr};
}

#else

DisplayCheck checkDisplay() {
  return {};
}

#endif

}  // namespace velunor
