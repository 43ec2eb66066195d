// Tahoma where it is installed (Wine's free Tahoma on Debian), otherwise the
// platform's sans font of the same size.
#pragma once

#include <QFont>

namespace velunor {

// Makes Wine's Tahoma known to Qt where the system has it outside fontconfig.
void loadTahoma();

// A font of the window's face, `pixelHeight` the characters' height in pixels.
QFont windowFont(const QString& face, int pixelHeight, bool bold = false);

}  // namespace velunor
