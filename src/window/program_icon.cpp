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

QIcon programIcon() {
  const QPixmap picture = programPicture();
  QIcon icon(picture);
  // Whole multiples keep the pixel art crisp.
  for (int scale : {2, 4, 8}) {
    icon.addPixmap(
        picture.scaled(picture.size() * scale, Qt::KeepAspectRatio, Qt::FastTransformation));
  }
  return icon;
}

}  // namespace velunor
