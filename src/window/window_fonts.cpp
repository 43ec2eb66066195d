#include "window/window_fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace velunor {

void loadTahoma() {
  // Registering the files is cheap; asking the database first whether it has
  // Tahoma would make it read every installed font at start-up.
  for (const char* path :
       {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
    const QString file = QString::fromLatin1(path);
    if (QFile::exists(file)) QFontDatabase::addApplicationFont(file);
  }
}

QFont windowFont(const QString& face, int pixelHeight, bool bold) {
  QFont font(face);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);  // character height in pixels at 96 dpi
  font.setBold(bold);
  // Crisp pixels, as the window was drawn at this size: antialiased, the
  // free Tahoma's bold comes out no heavier than its regular.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace velunor
