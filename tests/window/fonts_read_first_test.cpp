// Tahoma where Qt had read fontconfig's fonts before the window's fonts were
// loaded: the folder of links comes too late for Qt's database, and each
// file is registered on its own. A process of its own, since Qt reads the
// fonts once.
#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

#include "window/window_fonts.h"

class FontsReadFirstTest : public QObject {
  Q_OBJECT

 private slots:
  void tahomaIsFoundThoughQtReadTheFontsFirst() {
    const QString tahoma = QStringLiteral("Tahoma");
    // Qt reads fontconfig's fonts now, before the window's are loaded.
    if (QFontDatabase::families().contains(tahoma))
      QSKIP("Tahoma is installed where fontconfig finds it already");
    velunor::loadTahoma();
    QCOMPARE(QFontInfo(velunor::windowFont(tahoma, 11)).family(), tahoma);
  }
};

QTEST_MAIN(FontsReadFirstTest)
#include "fonts_read_first_test.moc"
