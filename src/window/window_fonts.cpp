#include "window/window_fonts.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <string>
#include <vector>

#include "window/font_folder.h"

namespace velunor {

namespace {

// Whether `path` is a regular file, as opened: a special file (a FIFO, a
// device) is neither waited on nor read, nor is a link followed. (Qt opens
// the file again by its name: the system's, in a folder only root changes.)
bool isRegularFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened {};
  const bool regular = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
  close(fd);
  return regular;
}

}  // namespace

void loadTahoma() {
  const std::vector<std::string> files = {"/usr/share/wine/fonts/tahoma.ttf",
                                          "/usr/share/wine/fonts/tahomabd.ttf"};
  // 1. A folder of links to the files, added to fontconfig before Qt reads
  //    its fonts (once, when first asked, here whether it has Tahoma): from
  //    the second start on, fontconfig takes what it found in them from its
  //    cache rather than reading them again (a fiftieth of the start-up's
  //    work). Only a folder that is the user's own, that no one else can
  //    write or replace, and that holds the two links and nothing else.
  const std::string folder = keepFontLinks(userFontFolder(), files);
  if (!folder.empty() &&
      FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(folder.c_str())) == FcTrue &&
      !QFontDatabase::styles(QStringLiteral("Tahoma")).isEmpty())
    return;
  // 2. Without that folder, or where Qt had read fontconfig's fonts already,
  //    each file registered on its own.
  for (const std::string& path : files) {
    if (isRegularFile(path)) QFontDatabase::addApplicationFont(QString::fromStdString(path));
  }
}

namespace {

constexpr int kBoldFaceOwnSize = 11;

// The primary screen's device pixels to a pixel.
qreal deviceRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

}  // namespace

QFont windowFont(const QString& face, int pixelHeight, bool bold) {
  QFont font(face);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);  // character height in pixels at 96 dpi
  font.setBold(bold);
  // Crisp pixels, as the window was drawn at this size: antialiased, the
  // free Tahoma's bold comes out no heavier than its regular.
  font.setStyleStrategy(QFont::NoAntialias);
  // The free Tahoma's bold face is heavier than its regular only where it has
  // drawn pixels of its own, at 11 pixels; at every other size (a larger
  // font, or a screen of higher density) its outlines are the regular's.
  // There the bold is made from the regular face, as for a face with no bold.
  const qreal ratio = deviceRatio();
  const bool fromRegular = bold && qRound(pixelHeight * ratio) != kBoldFaceOwnSize;
  if (fromRegular) font.setStyleName(QStringLiteral("Regular"));
  // Each character a device pixel clear of the next, the bold's added ink
  // included: the face's own bold puts its digits side by side, and the
  // strikes one device pixel across each (boldStrikes) fill the gap after
  // a narrow glyph ("3.5" read "35"). In whole device pixels, so that every
  // gap is as wide.
  if (bold) {
    const int clear = 1 + (fromRegular ? boldStrikes(ratio) : 0);
    font.setLetterSpacing(QFont::AbsoluteSpacing, clear / ratio);
  }
  return font;
}

int boldStrikes(qreal devicePixelRatio) {
  return std::max(1, qRound(devicePixelRatio));
}

bool boldMadeFromRegular(const QFont& font) {
  return font.bold() && font.styleName() == QStringLiteral("Regular");
}

// QGuiApplication's own setFont: QApplication's would also drop the
// desktop theme's fonts for each kind of widget.
LayoutFontScope::LayoutFontScope(const QFont& font) : saved_(QGuiApplication::font()) {
  QGuiApplication::setFont(font);
}

LayoutFontScope::~LayoutFontScope() {
  QGuiApplication::setFont(saved_);
}

}  // namespace velunor
