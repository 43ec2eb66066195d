// Before the application object is made: whether the platform Qt will start
// on has a display behind it. Without one Qt aborts with a message about
// platform plugins; the program says instead what is missing.
#pragma once

#include <memory>
#include <string>

namespace velunor {

struct DisplayCheck {
  // Empty when the window can be shown (or QT_QPA_PLATFORM names a platform
  // other than Wayland and X11 that Qt has, which is then Qt's to start),
  // else one line for standard error that says which display is missing or
  // what it needs. The platforms are those QT_QPA_PLATFORM names, read as Qt
  // reads them, in its order (one Qt has no plugin for passed over, as Qt
  // passes over it), or as Qt chooses on X11 and Wayland desktops: Wayland
  // first when WAYLAND_DISPLAY is set or XDG_SESSION_TYPE is "wayland" (its
  // Wayland plugin and a compositor behind the socket), then the X server
  // that DISPLAY names, which must answer within a few seconds.
  std::string missing;
  // The connection the check made to the X server, to be let go once Qt has
  // its own: an X server started for this program alone (xvfb-run) resets
  // when its last client leaves, and refuses connections while it does.
  std::shared_ptr<void> xConnection;
};
DisplayCheck checkDisplay();

}  // namespace velunor
