#include "window/program_icon.h"

#include <QIcon>
#include <QPixmap>

namespace velunor {
namespace {
#include "window/icons/velunor_icon.xpm"
}  // namespace

QPixmap programPicture() {
  return QPixmap(velunor_icon_xpm);
}

// Larger sizes for desktops are installed as PNG files beside the program;
// inside the program Qt scales the one picture when asked for another size.
QIcon programIcon() {
  return QIcon(programPicture());
}

}  // namespace velunor
