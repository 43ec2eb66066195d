// While the application object starts Qt's platform: Qt's messages held
// back, a fatal one turned into the program's own line, and the screen the
// platform gave checked before any window is made for it.
#pragma once

#include <string>

namespace velunor {

// From here until the start is judged, Qt's messages are held back, and a
// fatal one (Qt's abort) ends the program instead with one line on standard
// error that names `platform` and Qt's reason, and status 1.
void holdPlatformMessages(const std::string& platform);

// What keeps the window from the screen `platform` started with: no screen
// at all (linuxfb without a framebuffer), or one of no size, or a scale
// factor that is not above 0 (QT_SCALE_FACTOR=0). Empty when there is
// nothing. The answer is a line for standard error, as the display check's.
std::string screenProblem(const std::string& platform);

// The platform started: the held messages go out as Qt would have written
// them, and from here on Qt's messages go out at once.
void releasePlatformMessages();

}  // namespace velunor
