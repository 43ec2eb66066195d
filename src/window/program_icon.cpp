#include "window/program_icon.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace velunor {
namespace {
#include "window/icons/velunor_icon.xpm"
}  // namespace

QPixmap programPicture() {
  return QPixmap(velunor_icon_xpm);
}

// The picture itself and its larger sizes, enlarged pixel for pixel (the same
// files are installed for desktops): the window manager and the task switcher
// take the size they show, where Qt would blur the small one.
// Made once: the application and each window share it.
QIcon programIcon() {
  static const QIcon icon = [] {
    QIcon made(programPicture());
    for (const int size : {64, 128, 256}) {
      made.addFile(QStringLiteral(":/velunor/velunor-%1.png").arg(size), QSize(size, size));
    }
    return made;
  }();
  return icon;
}

}  // namespace velunor
