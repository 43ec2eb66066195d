// Saves what an X server shows to a PNG file: the whole screen, or one window
// with its frame. For looking at the real windows under Xvfb, whichever
// program drew them. Usage: velunor-screen-grab FILE [WINDOW_ID]
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s FILE [WINDOW_ID]\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication application(argc, argv);
  const WId window = argc == 3 ? QString::fromLatin1(argv[2]).toULongLong(nullptr, 0) : 0;
  const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
  return !picture.isNull() && picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
