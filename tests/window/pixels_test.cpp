// The window as people see it: the real window on an X server, driven by
// real keys (xdotool), read back from the screen's own pixels. Run once for
// each scale factor (QT_SCALE_FACTOR) and colour scheme, on a virtual X
// display of its own (scripts/lib/on-xvfb.sh).
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <map>
#include <vector>

#include "form/main_form_description.h"
#include "form/readable_colour.h"
#include "lineedit/long_line_edit.h"
#include "window/form_builder.h"
#include "window/main_form.h"
#include "window/window_fonts.h"

using velunor::Category;
namespace form = velunor::form;

namespace {

form::Rgb rgbOf(QRgb p) {
  return {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
          static_cast<std::uint8_t>(qBlue(p))};
}

double contrast(QRgb a, QRgb b) {
  return form::contrastRatio(rgbOf(a), rgbOf(b));
}

// The commonest colour of a region of a picture.
QRgb commonest(const QImage& image, const QRect& region) {
  std::map<QRgb, int> counts;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x) ++counts[image.pixel(x, y) & 0xFFFFFFu];
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// Runs xdotool with `arguments`; fails loudly where it cannot.
bool xdotool(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("xdotool"), arguments);
  if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    qWarning("xdotool %s: %s", qPrintable(arguments.join(QLatin1Char(' '))),
             qPrintable(QString::fromLocal8Bit(process.readAllStandardError())));
    return false;
  }
  return true;
}

}  // namespace

class WindowPixelsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<velunor::TmainForm> window_;

  template <class W>
  W* control(Category category, form::PageRole role) const {
    return window_->findChild<W*>(velunor::toQString(form::pageControl(category, role).name));
  }

  // The screen's device pixels, and a widget's rectangle in them (the
  // whole device pixels it covers at least half of).
  static QImage screen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
  }
  static QRect onScreen(const QWidget* w, const QImage& shot) {
    const qreal r = shot.devicePixelRatio();
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return {QPoint(qRound(at.x() * r), qRound(at.y() * r)),
            QPoint(qRound((at.x() + w->width()) * r) - 1, qRound((at.y() + w->height()) * r) - 1)};
  }
  // Waits for the window to take the keys; the pointer's click on `w`.
  void clickOn(const QWidget* w) {
    const qreal r = w->devicePixelRatioF();
    const QPoint centre = w->mapToGlobal(w->rect().center());
    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(qRound(centre.x() * r)),
                     QString::number(qRound(centre.y() * r)), QStringLiteral("click"),
                     QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(w->hasFocus(), 10000);
  }

  // Types `text` into the first page's input box with real keys, the
  // locale's decimal separator for "."; its result box then shows
  // `expected` (the page's first units are the same unit), written in the
  // same separator, into `shown`.
  void typeIntoTheFirstPage(const QString& typed, const QString& expected, QString& shown) {
    const Category page = form::kFirstPage;
    auto* input = control<velunor::LongLineEdit>(page, form::PageRole::FromEdit);
    auto* result = control<QLineEdit>(page, form::PageRole::ToEdit);
    QVERIFY(input != nullptr && result != nullptr);
    if (!input->hasFocus()) clickOn(input);
    shown = typed;
    shown.replace(QLatin1Char('.'),
                  QLatin1Char(window_->localeFormat().settings().decimalSeparator));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                     QStringLiteral("--"), shown}));
    QTRY_COMPARE_WITH_TIMEOUT(input->text(), shown, 10000);
    shown = expected;
    shown.replace(QLatin1Char('.'),
                  QLatin1Char(window_->localeFormat().settings().decimalSeparator));
    QTRY_COMPARE_WITH_TIMEOUT(result->text(), shown, 10000);
  }

 private slots:
  void initTestCase() {
    velunor::loadTahoma();
    window_ = std::make_unique<velunor::TmainForm>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get(), 10000));
    window_->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window_->isActiveWindow(), 10000);
  }

  // The bold result's characters apart: in the screen's pixels of the box
  // inside its frame, one group of ink a character, the groups parted by a
  // column of the box's background (the synthetic bold struck a device
  // pixel across closed the gap after a narrow glyph: "3.5" read "35").
  void boldResultCharactersApart_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* typed, const char* expected) {
      QTest::newRow(typed) << QString::fromLatin1(typed) << QString::fromLatin1(expected);
    };
    row("3.5", "3.5");      // the separator between two round digits
    row("9.01", "9.01");    // then a 0 and the narrow 1
    row("0.25", "0.25");    // a leading zero before it
    row("11.11", "11.11");  // narrow glyphs on both sides
    row("47.7", "47.7");    // the 7's bar over the 4's open side
    // The widest result there is, whole in its box with the spacing.
    row("-1.23456789012345e-300", "-1.23456789012345E-300");
  }
  void boldResultCharactersApart() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QString shown;
    typeIntoTheFirstPage(typed, expected, shown);
    if (QTest::currentTestFailed()) return;
    auto* result = control<QLineEdit>(form::kFirstPage, form::PageRole::ToEdit);
    QTest::qWait(200);  // drawn and on the screen
    const QImage shot = screen();
    const qreal r = shot.devicePixelRatio();
    const int frame = qCeil(2 * r);
    const QRect inside = onScreen(result, shot).adjusted(frame, frame, -frame, -frame);
    const QRgb background = commonest(shot, inside);
    std::vector<bool> ink(static_cast<std::size_t>(inside.width()), false);
    for (int x = inside.left(); x <= inside.right(); ++x)
      for (int y = inside.top(); y <= inside.bottom(); ++y)
        if (contrast(shot.pixel(x, y), background) >= 1.5)
          ink[static_cast<std::size_t>(x - inside.left())] = true;
    QString columns;
    int groups = 0;
    for (std::size_t k = 0; k < ink.size(); ++k) {
      if (ink[k] && (k == 0 || !ink[k - 1])) ++groups;
      columns += ink[k] ? QLatin1Char('#') : QLatin1Char('.');
    }
    while (columns.endsWith(QLatin1Char('.'))) columns.chop(1);
    qInfo("\"%s\" at %gx: %s", qPrintable(shown), r, qPrintable(columns));
    if (!qEnvironmentVariableIsEmpty("VELUNOR_PIXELS_KEEP"))
      shot.copy(inside).save(QStringLiteral("%1/result-%2x-%3.png")
                                 .arg(qEnvironmentVariable("VELUNOR_PIXELS_KEEP"))
                                 .arg(r)
                                 .arg(typed));
    QVERIFY2(groups == shown.size(),
             qPrintable(QStringLiteral("\"%1\" at %2x: %3 groups of ink for %4 characters: %5")
                            .arg(shown)
                            .arg(r)
                            .arg(groups)
                            .arg(shown.size())
                            .arg(columns)));
  }

  // Every side of both lists' frames in sight against the page round them:
  // at each point along a side (its corners left out), some pixel within
  // two device pixels of the list's edge, inside or out, stands out from
  // the page's colour by 1.5:1 at least (the lists' white met the page's
  // near-white at 1.03:1 where the frame was lost).
  void listFramesWhole_data() {
    QTest::addColumn<int>("role");
    QTest::newRow("From list") << static_cast<int>(form::PageRole::FromListBox);
    QTest::newRow("To list") << static_cast<int>(form::PageRole::ToListBox);
  }
  void listFramesWhole() {
    QFETCH(int, role);
    const auto* list = control<QListWidget>(form::kFirstPage, static_cast<form::PageRole>(role));
    QVERIFY(list != nullptr);
    const QImage shot = screen();
    const QRect edge = onScreen(list, shot);
    const int reach = 2;
    // The page: the commonest colour of a band round the list, outside it.
    const QRect band = edge.adjusted(-reach - 3, -reach - 3, reach + 3, reach + 3);
    std::map<QRgb, int> counts;
    for (int y = band.top(); y <= band.bottom(); ++y)
      for (int x = band.left(); x <= band.right(); ++x)
        if (!edge.adjusted(-reach, -reach, reach, reach).contains(x, y))
          ++counts[shot.pixel(x, y) & 0xFFFFFFu];
    const QRgb page =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
          return a.second < b.second;
        })->first;
    if (!qEnvironmentVariableIsEmpty("VELUNOR_PIXELS_KEEP"))
      shot.copy(band).save(QStringLiteral("%1/list-%2x-%3.png")
                               .arg(qEnvironmentVariable("VELUNOR_PIXELS_KEEP"))
                               .arg(shot.devicePixelRatio())
                               .arg(role));
    struct Side {
      const char* name;
      QPoint from, along, across;  // a side's first point, its way, and the way out
      int length;
    };
    const int corner = 4;
    const Side sides[] = {
        {"left", edge.topLeft() + QPoint(0, corner), {0, 1}, {-1, 0}, edge.height() - 2 * corner},
        {"right", edge.topRight() + QPoint(0, corner), {0, 1}, {1, 0}, edge.height() - 2 * corner},
        {"top", edge.topLeft() + QPoint(corner, 0), {1, 0}, {0, -1}, edge.width() - 2 * corner},
        {"bottom",
         edge.bottomLeft() + QPoint(corner, 0),
         {1, 0},
         {0, 1},
         edge.width() - 2 * corner},
    };
    for (const Side& side : sides) {
      double least = 21.0;
      int at = -1;
      for (int k = 0; k < side.length; ++k) {
        const QPoint point = side.from + side.along * k;
        double most = 1.0;
        for (int d = -reach; d <= reach; ++d)
          most = std::max(most, contrast(shot.pixel(point + side.across * d), page));
        if (most < least) {
          least = most;
          at = k;
        }
      }
      qInfo("%s at %gx, %s side: %.2f:1 against the page at the least", QTest::currentDataTag(),
            shot.devicePixelRatio(), side.name, least);
      QVERIFY2(
          least >= 1.5,
          qPrintable(QStringLiteral("%1 at %2x: the %3 side %4:1 against the page, %5 pixels along")
                         .arg(QString::fromLatin1(QTest::currentDataTag()))
                         .arg(shot.devicePixelRatio())
                         .arg(QString::fromLatin1(side.name))
                         .arg(least, 0, 'f', 2)
                         .arg(at + corner)));
    }
  }
};

QTEST_MAIN(WindowPixelsTest)
#include "pixels_test.moc"
