// Times a program from its start until a window whose title begins with a
// given text is mapped on the X display, without taking anything from it:
// one X client that asks the server for the root window's substructure
// events before the program starts and then sleeps in the server's event
// queue, waking only for windows being made and mapped. Prints the
// microseconds, the program's resident memory (KiB) at that moment and its
// resident memory a second later, once its start-up has settled (a window
// may build what it does not show first after its first frame), and the CPU
// time it had used when mapped; then ends the program.
// Usage: map_timer TITLE_PREFIX PROGRAM [ARGUMENTS...]
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The window's title, from _NET_WM_NAME (UTF-8) or WM_NAME.
std::string titleOf(xcb_connection_t* x, xcb_window_t window, xcb_atom_t netWmName,
                    xcb_atom_t utf8) {
  for (const auto& [property, type] :
       {std::pair{netWmName, utf8},
        std::pair<xcb_atom_t, xcb_atom_t>{XCB_ATOM_WM_NAME, XCB_ATOM_STRING}}) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(x, 0, window, property, type, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(x, cookie, nullptr), &std::free);
    if (reply != nullptr && xcb_get_property_value_length(reply.get()) > 0) {
      return {static_cast<const char*>(xcb_get_property_value(reply.get())),
              static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
    }
  }
  return {};
}

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(
          x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

long residentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// The CPU time all of the program's threads have used so far, in
// microseconds (the scheduler's own count, exact to the nanosecond): what
// the program itself spent, whatever else the machine was doing.
long cpuMicroseconds(pid_t pid) {
  long long nanoseconds = 0;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* dir = opendir(tasks.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
      long long onCpu = 0;
      if (schedstat >> onCpu) nanoseconds += onCpu;
    }
    closedir(dir);
  }
  return static_cast<long>(nanoseconds / 1000);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: map_timer TITLE_PREFIX PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const std::string prefix = argv[1];
  // 1. Listen first: every map on the display from now on is queued for us.
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x) != 0) {
    std::fprintf(stderr, "map_timer: no X display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  const xcb_atom_t netWmName = atom(x, "_NET_WM_NAME");
  const xcb_atom_t utf8 = atom(x, "UTF8_STRING");
  xcb_flush(x);

  // 2. The program, timed from just before it is started.
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }

  // 3. Asleep in the event queue until a window with the title is mapped.
  //    The time and the program's CPU time are taken as each map arrives,
  //    before the title is asked for: the server answers that question only
  //    after the requests the program has sent since, its first drawing.
  long microseconds = -1;
  long cpu = 0;
  while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
    const auto arrived = std::chrono::steady_clock::now();
    const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
    const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window
                                       : xcb_window_t{XCB_WINDOW_NONE};
    std::free(event);
    if (!mapped) continue;
    const long cpuThen = cpuMicroseconds(pid);
    if (titleOf(x, window, netWmName, utf8).rfind(prefix, 0) != 0) continue;
    microseconds = static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(arrived - start).count());
    cpu = cpuThen;
    break;
  }
  const long kib = residentKiB(pid);
  long settledKib = 0;
  if (microseconds >= 0) {
    sleep(1);
    settledKib = residentKiB(pid);
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  xcb_disconnect(x);
  if (microseconds < 0) {
    std::fprintf(stderr, "map_timer: the display closed before a window \"%s\" was mapped\n",
                 prefix.c_str());
    return 1;
  }
  std::printf("%ld %ld %ld %ld\n", microseconds, kib, settledKib, cpu);
  return 0;
}
