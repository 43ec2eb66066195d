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
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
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

// How long an X server or a Wayland compositor has to answer a connection,
// in seconds.
constexpr int kXServerWaitSeconds = 5;
constexpr int kCompositorWaitSeconds = 5;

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
      const QJsonArray keys = metaData.value(QStringLiteral("MetaData"))
                                  .toObject()
                                  .value(QStringLiteral("Keys"))
                                  .toArray();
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

// A socket that closes itself when it goes out of scope.
class SocketHandle {
 public:
  explicit SocketHandle(int handle) : handle_(handle) {}
  SocketHandle(const SocketHandle&) = delete;
  SocketHandle& operator=(const SocketHandle&) = delete;
  ~SocketHandle() {
    if (handle_ >= 0) close(handle_);
  }
  int get() const { return handle_; }

 private:
  int handle_;
};

enum class WaylandAnswer { kAnswered, kRefused, kSilent, kClosed, kGarbled };

// Connects to the socket, within kCompositorWaitSeconds (a compositor that
// stopped taking connections fills the queue of those waiting, and a
// connection then waits for room): kAnswered with the socket in `connected`,
// kRefused where nothing listens, kSilent where no room was made in time.
WaylandAnswer connectToCompositor(const std::string& path, int& connected) {
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof address.sun_path) return WaylandAnswer::kRefused;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socketHandle = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socketHandle < 0) return WaylandAnswer::kRefused;
  timeval wait{};
  wait.tv_sec = kCompositorWaitSeconds;
  setsockopt(socketHandle, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  if (connect(socketHandle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    close(socketHandle);
    return error == EAGAIN || error == EWOULDBLOCK || error == EINPROGRESS
               ? WaylandAnswer::kSilent
               : WaylandAnswer::kRefused;
  }
  connected = socketHandle;
  return WaylandAnswer::kAnswered;
}

// Speaks the first words of the Wayland protocol on a connected socket and
// waits up to kCompositorWaitSeconds for the compositor's first message, as
// Qt's first round trip would wait for ever: kAnswered when a message of
// the protocol came (an object of ours and a size of whole words, at least
// a header), kClosed when the other end closed the connection, kGarbled
// when it answered something else, kSilent when nothing came in time.
WaylandAnswer speakWayland(int socketHandle) {
  // The messages' words in the machine's own byte order, as Wayland sends
  // them: object, then size << 16 | opcode, then the new object's id.
  // wl_display (object 1).get_registry (opcode 1) as object 2, then
  // wl_display.sync (opcode 0) as object 3, whose "done" event answers.
  constexpr std::uint32_t kDisplay = 1;
  constexpr std::uint32_t kRegistry = 2;
  constexpr std::uint32_t kCallback = 3;
  constexpr std::uint32_t kMessageSize = 12;
  const std::array<std::uint32_t, 6> request = {kDisplay, kMessageSize << 16U | 1U, kRegistry,
                                                kDisplay, kMessageSize << 16U | 0U, kCallback};
  if (send(socketHandle, request.data(), sizeof request, MSG_NOSIGNAL) !=
      static_cast<ssize_t>(sizeof request))
    return errno == EAGAIN || errno == EWOULDBLOCK ? WaylandAnswer::kSilent
                                                   : WaylandAnswer::kClosed;
  std::array<std::uint32_t, 2> header{};
  std::size_t received = 0;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(kCompositorWaitSeconds);
  while (received < sizeof header) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return WaylandAnswer::kSilent;
    pollfd waiting{socketHandle, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return WaylandAnswer::kSilent;
    const ssize_t got = recv(socketHandle, reinterpret_cast<char*>(header.data()) + received,
                             sizeof header - received, MSG_DONTWAIT);
    if (got == 0) return WaylandAnswer::kClosed;
    if (got < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      return WaylandAnswer::kClosed;  // reset by the other end
    }
    received += static_cast<std::size_t>(got);
  }
  const std::uint32_t object = header[0];
  const std::uint32_t size = header[1] >> 16U;
  const bool ours = object == kDisplay || object == kRegistry || object == kCallback;
  return ours && size >= sizeof header && size % 4 == 0 ? WaylandAnswer::kAnswered
                                                        : WaylandAnswer::kGarbled;
}

// A connection being made to an X server, shared with the thread that
// makes it.
struct XConnectionAttempt {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::shared_ptr<xcb_connection_t> connection;
  std::string problem;  // what the server said that Qt cannot use
};

// Reads a number of `size` bytes at `offset` of the setup reply, in the
// server's byte order (the client's own, which xcb asked for).
std::uint32_t setupNumber(const std::vector<unsigned char>& bytes, std::size_t offset,
                          std::size_t size) {
  std::uint32_t value = 0;
  if (size == 1) {
    value = bytes[offset];
  } else if (size == 2) {
    std::uint16_t half = 0;
    std::memcpy(&half, bytes.data() + offset, sizeof half);
    value = half;
  } else {
    std::memcpy(&value, bytes.data() + offset, sizeof value);
  }
  return value;
}

// What is wrong with a setup reply that says success, as the X protocol
// lays it out: the fixed part, the vendor's name, the pixmap formats and
// each screen with its depths and their visuals, all within the length the
// reply gives; at least one screen, each with a size, its root depth among
// its depths and its root visual among their visuals. Empty when nothing
// is. Qt's X11 platform (through Xlib) aborts on such a reply, or reads
// past it.
std::string setupProblem(const std::vector<unsigned char>& bytes) {
  constexpr std::size_t kFixed = 40;   // the setup's fixed part
  constexpr std::size_t kFormat = 8;   // a pixmap format
  constexpr std::size_t kScreen = 40;  // a screen's fixed part
  constexpr std::size_t kDepth = 8;    // a depth's fixed part
  constexpr std::size_t kVisual = 24;  // a visual
  if (bytes.size() < kFixed) return "a setup reply shorter than its fixed part";
  const std::size_t vendorLength = setupNumber(bytes, 24, 2);
  const std::size_t screens = setupNumber(bytes, 28, 1);
  const std::size_t formats = setupNumber(bytes, 29, 1);
  std::size_t at = kFixed + ((vendorLength + 3) / 4) * 4 + formats * kFormat;
  if (at > bytes.size()) return "a setup reply too short for its vendor's name and pixmap formats";
  if (screens == 0) return "a setup reply with no screen";
  for (std::size_t screen = 0; screen < screens; ++screen) {
    if (at + kScreen > bytes.size()) return "a setup reply too short for its screens";
    const std::uint32_t width = setupNumber(bytes, at + 20, 2);
    const std::uint32_t height = setupNumber(bytes, at + 22, 2);
    const std::uint32_t rootVisual = setupNumber(bytes, at + 32, 4);
    const std::uint32_t rootDepth = setupNumber(bytes, at + 38, 1);
    const std::size_t depths = setupNumber(bytes, at + 39, 1);
    if (width == 0 || height == 0) return "a setup reply with a screen of no size";
    at += kScreen;
    bool rootDepthFound = false;
    bool rootVisualFound = false;
    for (std::size_t depth = 0; depth < depths; ++depth) {
      if (at + kDepth > bytes.size()) return "a setup reply too short for its screens' depths";
      rootDepthFound = rootDepthFound || setupNumber(bytes, at, 1) == rootDepth;
      const std::size_t visuals = setupNumber(bytes, at + 2, 2);
      at += kDepth;
      if (at + visuals * kVisual > bytes.size())
        return "a setup reply too short for its screens' visuals";
      for (std::size_t visual = 0; visual < visuals; ++visual, at += kVisual)
        rootVisualFound = rootVisualFound || setupNumber(bytes, at, 4) == rootVisual;
    }
    if (!rootDepthFound || !rootVisualFound)
      return "a setup reply with a screen whose root window has no visual";
  }
  return {};
}

// Makes the attempt's connection to the X server on `display`, and checks
// what it said: its setup reply, and an answer to a first request.
void connectToXServer(const std::shared_ptr<XConnectionAttempt>& attempt,
                      const std::string& display) {
  std::shared_ptr<xcb_connection_t> made(xcb_connect(display.c_str(), nullptr), xcb_disconnect);
  std::string problem;
  if (xcb_connection_has_error(made.get()) == 0) {
    // The whole reply as xcb keeps it: its 8-byte header, then its length
    // in 4-byte words.
    const xcb_setup_t* setup = xcb_get_setup(made.get());
    const auto* first = reinterpret_cast<const unsigned char*>(setup);
    problem =
        setupProblem(std::vector<unsigned char>(first, first + 8 + std::size_t{setup->length} * 4));
    if (!problem.empty()) {
      problem = "answered with " + problem;
    } else {
      xcb_generic_error_t* error = nullptr;
      xcb_get_input_focus_reply_t* reply =
          xcb_get_input_focus_reply(made.get(), xcb_get_input_focus(made.get()), &error);
      if (reply == nullptr) problem = "closed the connection after its setup reply";
      std::free(reply);  // xcb's replies and errors are the caller's to free
      std::free(error);
    }
  }
  const std::lock_guard<std::mutex> lock(attempt->mutex);
  attempt->connection = std::move(made);
  attempt->problem = std::move(problem);
  attempt->finished = true;
  attempt->done.notify_all();
}

enum class XAnswer { kAnswered, kRefused, kSilent, kGarbled };

// Connects to the X server on the display: kAnswered, with the connection
// in `connection`; kRefused where no server listens (or it refuses this
// user); kGarbled where its setup reply says success but does not hold
// together (the reason in `problem`); kSilent where none has answered
// within kXServerWaitSeconds. xcb_connect waits for the server's answer as
// long as it takes, and a server that takes the connection and never
// answers (a stalled forwarded display) would hold the start for ever: it
// runs on a thread of its own, left to itself once the time is up (the
// program then ends).
XAnswer connectWithin(const std::string& display, std::shared_ptr<void>& connection,
                      std::string& problem) {
  auto attempt = std::make_shared<XConnectionAttempt>();
  try {
    std::thread(connectToXServer, attempt, display).detach();
  } catch (const std::system_error&) {
    connectToXServer(attempt, display);  // no thread to be had: waited for here
  }
  std::unique_lock<std::mutex> lock(attempt->mutex);
  if (!attempt->done.wait_for(lock, std::chrono::seconds(kXServerWaitSeconds),
                              [&] { return attempt->finished; }))
    return XAnswer::kSilent;
  if (xcb_connection_has_error(attempt->connection.get()) != 0) return XAnswer::kRefused;
  if (!attempt->problem.empty()) {
    problem = attempt->problem;
    return XAnswer::kGarbled;
  }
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
  const std::string display = "the display " + name + " (" + socketPath + ")";
  std::string silent = "no Wayland compositor answered on " + display + " within " +
                       std::to_string(kCompositorWaitSeconds) + " seconds";
  int connected = -1;
  switch (connectToCompositor(socketPath, connected)) {
    case WaylandAnswer::kRefused:
      return "no Wayland compositor answers on " + display;
    case WaylandAnswer::kSilent:
      return silent;
    default:
      break;
  }
  const SocketHandle socketHandle(connected);
  if (!hasWaylandPlugin()) {
    return "the Wayland display " + name +
           " needs Qt's Wayland platform plugin (install the package " + kWaylandPluginPackage +
           ")";
  }
  switch (speakWayland(socketHandle.get())) {
    case WaylandAnswer::kAnswered:
      return {};
    case WaylandAnswer::kClosed:
      return "the Wayland compositor on " + display + " closed the connection without an answer";
    case WaylandAnswer::kGarbled:
      return "what answers on " + display + " does not speak Wayland";
    default:
      break;
  }
  return silent;
}

// What keeps Qt's X11 platform from starting on the display DISPLAY names;
// empty when a server answers, and then `connection` holds the check's own.
std::string xProblem(std::shared_ptr<void>& connection) {
  const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
  if (display.empty()) return "DISPLAY is not set";
  std::string problem;
  switch (connectWithin(display, connection, problem)) {
    case XAnswer::kAnswered:
      return {};
    case XAnswer::kRefused:
      return "no X server answers on the display " + display;
    case XAnswer::kGarbled:
      return "the X server on the display " + display + " " + problem;
    case XAnswer::kSilent:
      break;
  }
  return "no X server answered on the display " + display + " within " +
         std::to_string(kXServerWaitSeconds) + " seconds";
}

// A platform QT_QPA_PLATFORM names: its name, and the whole part of the
// variable that names it, options included, as it is handed on to Qt.
struct NamedPlatform {
  QString name;
  QString entry;
};

// The platforms QT_QPA_PLATFORM names, in the order Qt tries them, read as
// Qt 6 reads them: its bytes as Latin-1, split at ";" and each part at ":"
// into a name and its options ("xcb:nograb" is "xcb"), empty parts skipped
// at both (";xcb;" and ":xcb" are "xcb"), the name in lower case ("XCB" is
// "xcb"). Blanks are part of the name: " xcb" is no "xcb".
std::vector<NamedPlatform> namedPlatforms(const QByteArray& variable) {
  std::vector<NamedPlatform> named;
  for (const QString& entry :
       QString::fromLatin1(variable).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QStringList parts = entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (!parts.isEmpty()) named.push_back({parts.front().toLower(), entry});
  }
  return named;
}

}  // namespace

DisplayCheck checkDisplay() {
  const std::string prefix = std::string(kNoDisplay);
  const std::string virtualDisplay =
      " (start velunor in a desktop session, or on a virtual display: xvfb-run velunor)";
  // 1. The platforms to try: those QT_QPA_PLATFORM names, or as Qt chooses on
  //    its own, Wayland first when WAYLAND_DISPLAY is set or the session is a
  //    Wayland one, then X11.
  const QByteArray named = qgetenv("QT_QPA_PLATFORM");
  std::vector<NamedPlatform> platforms = namedPlatforms(named);
  if (!named.isEmpty() && platforms.empty())  // ";" or ":": Qt has none to try
    return {prefix + "QT_QPA_PLATFORM is \"" + named.toStdString() + "\", which names no platform",
            {},
            nullptr};
  if (named.isEmpty()) {
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland");
    if (!wayland && qEnvironmentVariableIsEmpty("DISPLAY"))
      return {prefix + "neither DISPLAY nor WAYLAND_DISPLAY is set" + virtualDisplay, {}, nullptr};
    if (wayland) platforms.push_back({QStringLiteral("wayland"), QStringLiteral("wayland")});
    platforms.push_back({QStringLiteral("xcb"), QStringLiteral("xcb")});
  }
  // 2. In their order, as Qt tries them: the first that has a display behind
  //    it starts, as does any other platform Qt has; one Qt has no plugin
  //    for is passed over, as Qt passes over it, and so is one whose display
  //    the check finds unusable (Qt would end on it, or hang, rather than go
  //    on to the next). Where none is left, each one's problem.
  std::vector<std::string> problems;
  for (const NamedPlatform& platform : platforms) {
    std::shared_ptr<void> connection;
    std::string problem;
    if (platform.name == QStringLiteral("xcb"))
      problem = xProblem(connection);
    else if (platform.name.startsWith(QStringLiteral("wayland")))
      problem = waylandProblem();
    else if (!hasPlatformPlugin(platform.name))
      problem = "QT_QPA_PLATFORM names \"" + platform.name.toStdString() +
                "\", and Qt has no platform of that name";
    if (problem.empty()) return {{}, platform.entry.toStdString(), connection};
    problems.push_back(std::move(problem));
  }
  std::string message = prefix + problems.front();
  for (std::size_t k = 1; k < problems.size(); ++k) message += ", and " + problems[k];
  // X11 alone: a virtual X display would do.
  if (platforms.size() == 1 && platforms.front().name == QStringLiteral("xcb"))
    message += virtualDisplay;
  return {message, {}, nullptr};
}

#else

DisplayCheck checkDisplay() {
  return {};
}

#endif

}  // namespace velunor
