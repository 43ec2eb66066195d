#include "window/program_icon.h"

#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <array>

namespace velunor {
namespace {
#include "window/icons/velunor_icon.xpm"

// The sizes the icon comes in: the picture and its enlargements.
constexpr std::array<int, 4> kIconSizes{32, 64, 128, 256};

const QImage& pictureImage() {
  static const QImage image = QPixmap(velunor_icon_xpm).toImage();
  return image;
}

// The picture's larger sizes, enlarged pixel for pixel (as the files
// installed for desktops are): the window manager and the task switcher take
// the size they show, where Qt would blur the small one. Each is made when
// asked for and not kept: a window hands its icon to the window system once,
// and the largest size alone would hold a quarter of a megabyte for the life
// of the program. Made here rather than read from files, which would load
// the image format plugins at start-up.
class EnlargedPictureEngine final : public QIconEngine {
 public:
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // 1. The smallest size that covers the request, or the largest.
    const int side = sideFor(size);
    QImage image = pictureImage();
    if (side != image.width())
      image = image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // 2. Made smaller to fit a request below that size (or not square).
    const QSize fitted = actualSize(size, mode, state);
    if (fitted != image.size())
      image = image.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(image));
  }

  // The size that covers the request, made to fit it, as Qt's own icons do.
  QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    const int side = sideFor(size);
    const QSize covering(side, side);
    return covering.scaled(size.boundedTo(covering), Qt::KeepAspectRatio);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

  QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    QList<QSize> sizes;
    for (const int side : kIconSizes) sizes.append(QSize(side, side));
    return sizes;
  }

  QIconEngine* clone() const override { return new EnlargedPictureEngine; }
  QString key() const override { return QStringLiteral("velunor-enlarged-picture"); }

 private:
  static int sideFor(const QSize& size) {
    const int wanted = qMax(size.width(), size.height());
    for (const int side : kIconSizes) {
      if (side >= wanted) return side;
    }
    return kIconSizes.back();
  }
};

}  // namespace

QPixmap programPicture() {
  return QPixmap::fromImage(pictureImage());
}

QIcon programIcon() {
  return QIcon(new EnlargedPictureEngine);
}

}  // namespace velunor
