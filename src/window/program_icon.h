// The program's own icon: one 32 x 32, 16-colour picture, and the window icon
// with it in 64, 128 and 256 pixels.
#pragma once

class QIcon;
class QPixmap;

namespace velunor {

QPixmap programPicture();  // the 32 x 32 picture itself
QIcon programIcon();

}  // namespace velunor
