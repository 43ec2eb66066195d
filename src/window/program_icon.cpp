#include "window/program_icon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace velunor {
namespace {
#include "window/icons/velunor_icon.xpm"
}  // namespace

QPixmap programPicture() {
  return QPixmap(velunor_icon_xpm);
}

// The picture itself and its larger sizes, enlarged pixel for pixel (as the
// files installed for desktops are): the window manager and the task switcher
// take the size they show, where Qt would blur the small one. Enlarged here
// rather than read from files, which would load the image format plugins at
// start-up. Made once: the application and each window share it.
QIcon programIcon() {
  static const QIcon icon = [] {
    const QPixmap picture = programPicture();
    QIcon made(picture);
    const QImage image = picture.toImage();
    for (const int size : {64, 128, 256}) {
      made.addPixmap(QPixmap::fromImage(
          image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
    return made;
  }();
  return icon;
}

}  // namespace velunor
