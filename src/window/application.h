// Start-up: the application titled "Velunor", the main window, the hidden
// About dialog, and the message loop. Returns the exit code, always 0.
#pragma once

namespace velunor {

int runApplication(const char* programPath);

}  // namespace velunor
