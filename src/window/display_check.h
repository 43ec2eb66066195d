// Before the application object is made: whether the platform Qt will start
// on has a display behind it. Without one Qt aborts with a message about
// platform plugins; the program says instead what is missing.
#pragma once

#include <memory>
#include <string>

namespace velunor {

// How each line that says the window has nowhere to show begins.
inline constexpr const char* kNoDisplay = "velunor: no display to show the window on: ";

struct DisplayCheck {
  // Empty when the window can be shown (or QT_QPA_PLATFORM names a platform
  // other than Wayland and X11 that Qt has, which is then Qt's to start),
  // else one line for standard error that says which display is missing or
  // what it needs. A display is usable when its server answers within a few
  // seconds, an X server with a setup reply that holds together and an
  // answer to a first request, a Wayland compositor with a message of its
  // protocol. The platforms are those QT_QPA_PLATFORM names, read as Qt
  // reads them, in its order (one Qt has no plugin for passed over, as Qt
  // passes over it), or as Qt chooses on X11 and Wayland desktops: Wayland
  // first when WAYLAND_DISPLAY is set or XDG_SESSION_TYPE is "wayland" (its
  // Wayland plugin and a compositor behind the socket), then the X server
  // that DISPLAY names, which must answer within a few seconds.
  std::string missing;
  // The platform to start, as QT_QPA_PLATFORM is to give it to Qt (its
  // options included, "xcb:nograb"): the first of them that the check found
  // usable, so that Qt tries none found unusable before it. Empty with
  // `missing`.
  std::string platform;
  // The connection the check made to the X server, to be let go once Qt has
  // its own: an X server started for this program alone (xvfb-run) resets
  // when its last client leaves, and refuses connections while it does.
  std::shared_ptr<void> xConnection;
};
DisplayCheck checkDisplay();

}  // namespace velunor
