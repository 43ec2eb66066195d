// The window against its real widgets on Qt's offscreen platform.
#include "window/main_form.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "core/exceptions.h"
#include "core/unit_catalogue.h"
#include "form/about_form_description.h"
#include "form/main_form_description.h"
#include "form/readable_colour.h"
#include "lineedit/long_line_edit.h"
#include "number/number_text.h"
#include "page/format_settings.h"
#include "support/text_contrast.h"
#include "window/about_form.h"
#include "window/application.h"
#include "window/form_builder.h"
#include "window/locale_format.h"
#include "window/unit_list_box.h"
#include "window/window_fonts.h"

using velunor::Category;
using velunor::LongLineEdit;
namespace form = velunor::form;
using velunor::TaboutForm;
using velunor::TmainForm;

Q_DECLARE_METATYPE(velunor::form::Control)

namespace {

// What a modal box showed before the timer closed it.
struct SeenBox {
  bool seen = false;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QAbstractButton*>::size_type buttons = 0;
  QMessageBox::StandardButtons standard;
  QWidget* owner = nullptr;  // the window the box belongs to
};

// Closes the next modal message box with OK, recording what it showed.
void closeNextMessageBox(SeenBox& seen) {
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen = {true,
            box->windowTitle(),
            box->text(),
            box->icon(),
            box->buttons().size(),
            box->standardButtons(),
            box->parentWidget()};
    box->button(QMessageBox::Ok)->click();
  });
}

// How a focus indicator stands out, from two pictures of the same region
// (device pixels), focused and not: the pixels that change by 3:1 at least
// are the indicator; each is measured against the unchanged pixels beside it.
struct FocusIndicator {
  int pixels = 0;         // changed by 3:1 at least
  QRect bounds;           // of those pixels
  bool closed = false;    // they run round the four sides of their bounds
  double leastContrast = 21.0;  // against the unchanged pixels beside them
};

FocusIndicator measureFocusIndicator(const QImage& focused, const QImage& unfocused) {
  const auto rgb = [](QRgb p) {
    return form::Rgb{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                     static_cast<std::uint8_t>(qBlue(p))};
  };
  const int w = focused.width(), h = focused.height();
  const auto changed = [&](int x, int y) { return focused.pixel(x, y) != unfocused.pixel(x, y); };
  const auto strong = [&](int x, int y) {
    return form::contrastRatio(rgb(focused.pixel(x, y)), rgb(unfocused.pixel(x, y))) >= 3.0;
  };
  FocusIndicator found;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!strong(x, y)) continue;
      ++found.pixels;
      found.bounds |= QRect(x, y, 1, 1);
      for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        const int nx = x + d.x(), ny = y + d.y();
        if (nx < 0 || ny < 0 || nx >= w || ny >= h || changed(nx, ny)) continue;
        found.leastContrast =
            std::min(found.leastContrast, form::contrastRatio(rgb(focused.pixel(x, y)),
                                                              rgb(focused.pixel(nx, ny))));
      }
    }
  }
  if (found.pixels == 0) return found;
  // Closed: every row of the bounds has an indicator pixel at its left and
  // right edges, every column at its top and bottom.
  const QRect b = found.bounds;
  found.closed = true;
  for (int y = b.top(); y <= b.bottom(); ++y)
    found.closed = found.closed && strong(b.left(), y) && strong(b.right(), y);
  for (int x = b.left(); x <= b.right(); ++x)
    found.closed = found.closed && strong(x, b.top()) && strong(x, b.bottom());
  return found;
}

}  // namespace

class MainFormTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TmainForm> window_;
  QFont desktopFont_;  // the application's before any window
  std::unique_ptr<TaboutForm> about_;

  static QString name(Category category, form::PageRole role) {
    return velunor::toQString(form::pageControl(category, role).name);
  }

  template <class W>
  W* widget(const QString& name) {
    auto* found = window_->findChild<W*>(name);
    if (found == nullptr) qFatal("no widget %s", qPrintable(name));
    return found;
  }
  template <class W>
  W* aboutControl(const QString& name) {
    auto* found = about_->findChild<W*>(name);
    if (found == nullptr) qFatal("no control %s in the About dialog", qPrintable(name));
    return found;
  }

  void clickItem(QListWidget* list, int row) {
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }

 private slots:
  void initTestCase() {
    desktopFont_ = QApplication::font();  // before any window is made
    velunor::loadTahoma();
  }
  void init() {
    window_ = std::make_unique<TmainForm>();
    // The window's tests read and write with "." whatever the machine's
    // locale; the comma has a test of its own.
    window_->localeFormat().pin('.');
    about_ = std::make_unique<TaboutForm>();
    window_->setAboutDialog(about_.get());
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() {
    about_.reset();
    window_.reset();
  }

  void theWindowIsTitledAndCannotBeResized() {
    const form::FormSettings settings = form::mainFormSettings();
    QCOMPARE(window_->windowTitle(), velunor::toQString(settings.caption));
    QVERIFY(window_->windowTitle().endsWith(QStringLiteral("  -https://velunor.example.org")));
    QCOMPARE(window_->centralWidget()->size(), QSize(settings.clientWidth, settings.clientHeight));
    QCOMPARE(window_->minimumSize(), window_->maximumSize());  // fixed size
    QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
  }

  void theWindowCarriesTheProgramIcon() {
    QVERIFY(!window_->windowIcon().isNull());
    QCOMPARE(window_->windowIcon().availableSizes().first(), QSize(32, 32));
    // The larger sizes the desktop shows, each drawn, not scaled by Qt.
    const QList<QSize> sizes{QSize(32, 32), QSize(64, 64), QSize(128, 128), QSize(256, 256)};
    QCOMPARE(window_->windowIcon().availableSizes(), sizes);
    for (const QSize& size : sizes) {
      QCOMPARE(window_->windowIcon().pixmap(size).size(), size);
    }
    // Each larger size is the installed file of that size, pixel for pixel.
    for (const int size : {64, 128, 256}) {
      const QImage installed(QStringLiteral(VELUNOR_ICON_DIR "/velunor-%1.png").arg(size));
      QVERIFY(!installed.isNull());
      QCOMPARE(
          window_->windowIcon().pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32),
          installed.convertToFormat(QImage::Format_ARGB32));
    }
  }

  void itOpensOnTheVolumePageWithTheFocusOnTheTabs() {
    QVERIFY(window_->isVisible());
    QVERIFY(!about_->isVisible());
    QCOMPARE(widget<QTabWidget>("PageControl1")->currentWidget(),
             widget<QWidget>("VolumeTabSheet"));
    QCOMPARE(QApplication::focusWidget(), widget<QTabWidget>("PageControl1")->tabBar());
  }

  // Made when asked for: a size between two, or not square, is the next
  // larger one made to fit, as Qt's own icons give it.
  void theProgramIconFitsEveryRequest_data() {
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("given");
    QTest::newRow("smaller than the picture") << QSize(16, 16) << QSize(16, 16);
    QTest::newRow("the picture") << QSize(32, 32) << QSize(32, 32);
    QTest::newRow("just over the picture") << QSize(33, 33) << QSize(33, 33);
    QTest::newRow("wide") << QSize(100, 50) << QSize(50, 50);
    QTest::newRow("larger than the largest") << QSize(512, 512) << QSize(256, 256);
  }
  void theProgramIconFitsEveryRequest() {
    QFETCH(QSize, asked);
    QFETCH(QSize, given);
    const QIcon icon = window_->windowIcon();
    QCOMPARE(icon.actualSize(asked), given);
    QCOMPARE(icon.pixmap(asked).size(), given);
  }

  // The window's text is laid out in its own font while its controls are
  // made; the menus, message boxes and the application keep the desktop's.
  void menusAndMessagesKeepTheDesktopsFont() {
    QCOMPARE(QApplication::font(), desktopFont_);
    const auto* file = window_->findChild<QMenu*>(QStringLiteral("fileMenuItem"));
    QVERIFY(file != nullptr);
    QCOMPARE(file->font().family(), desktopFont_.family());
    QVERIFY(file->font().family() != QString::fromLatin1(form::mainFormSettings().font.face));
    QMessageBox box;
    QCOMPARE(box.font().family(), desktopFont_.family());
  }

  void itWritesInTheFormsFont() {
    const form::Font font = form::mainFormSettings().font;
    QCOMPARE(QFontInfo(window_->font()).family(), QString::fromLatin1(font.face));
    QCOMPARE(window_->font().pixelSize(), font.pixelHeight());
    QCOMPARE(window_->font().bold(), font.bold);
  }

  // The tabs in the description's order with the categories' captions, and
  // the menu bar's menus and commands under theirs.
  void theTabsAndMenusAreCaptioned() {
    QCOMPARE(widget<QTabWidget>("PageControl1")->count(),
             static_cast<int>(form::kPageOrder.size()));
    for (int i = 0; i < widget<QTabWidget>("PageControl1")->count(); ++i) {
      const form::Control sheet = form::tabSheet(form::kPageOrder[static_cast<std::size_t>(i)]);
      QCOMPARE(widget<QTabWidget>("PageControl1")->widget(i)->objectName(),
               velunor::toQString(sheet.name));
      QCOMPARE(widget<QTabWidget>("PageControl1")->tabText(i), velunor::toQString(sheet.text));
    }
    QStringList seen, described;
    for (QAction* menu : widget<QMenuBar>("MainMenu1")->actions()) {
      seen << menu->menu()->objectName() + " " + menu->text();
      for (QAction* command : menu->menu()->actions())
        seen << command->objectName() + " " + command->text() + " in " + menu->menu()->objectName();
    }
    for (const form::MenuItem& item : form::mainMenu()) {
      described << velunor::toQString(item.name) + " " + velunor::toQString(item.caption) +
                       (item.parent == form::kMainMenuName
                            ? QString()
                            : " in " + velunor::toQString(item.parent));
    }
    QCOMPARE(seen, described);
    QCOMPARE(widget<QMenu>("fileMenuItem")->title(), QStringLiteral("File"));
    QCOMPARE(widget<QAction>("aboutMenuItem")->text(), QStringLiteral("About Velunor V.1_0"));
  }

  // The separator the window is given reads and writes; "." is then no number.
  void aCommaSeparatorReadsAndWrites_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("result");
    QTest::newRow("1,5 feet") << "1,5"
                              << "18";
    QTest::newRow("0,1 feet") << "0,1"
                              << "1,2";
    QTest::newRow("1.5 is no number") << "1.5"
                                      << "Invalid Input/No Input";
    QTest::newRow("scientific") << "0,000001"
                                << "1,2E-5";
  }
  void aCommaSeparatorReadsAndWrites() {
    QFETCH(QString, input);
    QFETCH(QString, result);
    window_->localeFormat().pin(',');
    widget<QTabWidget>("PageControl1")->setCurrentWidget(widget<QWidget>("LengthTabSheet"));
    clickItem(widget<QListWidget>("lengthFromListBox"), 1);  // Feet
    clickItem(widget<QListWidget>("lengthToListBox"), 3);    // Inches
    widget<LongLineEdit>("lengthFromEdit")->setText(input);
    QCOMPARE(widget<QLineEdit>("lengthToEdit")->text(), result);
  }

  // The locale's separator, as the C library reads it from the environment
  // (a test run under LC_ALL=de_DE.UTF-8 sees ",").
  void theLocaleGivesTheSeparator() {
    std::setlocale(LC_NUMERIC, "");
    const char expected = velunor::decimalSeparatorFrom(std::localeconv()->decimal_point);
    std::setlocale(LC_NUMERIC, "C");
    QCOMPARE(velunor::LocaleFormat().settings().decimalSeparator, expected);
    if (qgetenv("LC_ALL").startsWith("de_DE")) QCOMPARE(expected, ',');
  }

  // The outer frame centred, once the platform has given the window its
  // frame (window_manager_test.sh checks it under a real window manager).
  void theWindowOpensCentredOnTheScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    const auto centred = [&] {
      const QRect frame = window_->frameGeometry();
      return QPoint(std::max((screen.width() - frame.width()) / 2, desktop.left()),
                    std::max((screen.height() - frame.height()) / 2, desktop.top()));
    };
    QTRY_COMPARE(window_->frameGeometry().topLeft(), centred());
  }

  // Every control the description gives, as a widget of its kind, name and
  // parent, at its place and size, with its text, look and spoken name.
  void controlsAreAsDescribed_data() {
    QTest::addColumn<bool>("about");
    QTest::addColumn<form::Control>("control");
    const auto row = [](bool about, const form::Control& c) {
      QTest::newRow(c.name.c_str()) << about << c;
    };
    row(false, form::pageControl1());
    for (const Category category : form::kPageOrder) {
      for (const form::Control& c : form::pageControls(category)) row(false, c);
    }
    for (const form::Control& c : form::aboutControls()) row(true, c);
  }
  void controlsAreAsDescribed() {
    QFETCH(bool, about);
    QFETCH(form::Control, control);
    QWidget* const formWidget = about ? static_cast<QWidget*>(about_.get()) : window_.get();
    const form::FormSettings settings =
        about ? form::aboutFormSettings() : form::mainFormSettings();
    auto* w = formWidget->findChild<QWidget*>(velunor::toQString(control.name));
    QVERIFY(w != nullptr);
    // 1. Its parent: a sheet of the page control, or the form itself.
    if (control.parent == settings.name) {
      QVERIFY(w->parentWidget() == formWidget || w->parentWidget() == window_->centralWidget());
    } else {
      QCOMPARE(w->parentWidget()->objectName(), velunor::toQString(control.parent));
    }
    // 2. Its kind, and what the kind holds.
    QCOMPARE(velunor::describedKind(*w), std::optional<form::ControlKind>(control.kind));
    const bool labelSizedByText = control.autoSize && !control.text.empty();
    switch (control.kind) {
      case form::ControlKind::Label:
        QVERIFY(qobject_cast<QLabel*>(w) != nullptr);
        QCOMPARE(qobject_cast<QLabel*>(w)->text(), velunor::toQString(control.text));
        break;
      case form::ControlKind::Image:
        QVERIFY(!qobject_cast<QLabel*>(w)->pixmap().isNull());
        QCOMPARE(qobject_cast<QLabel*>(w)->pixmap().size(),
                 QSize(control.bounds.width, control.bounds.height));
        break;
      case form::ControlKind::ListBox:
        QVERIFY(qobject_cast<velunor::UnitListBox*>(w) != nullptr);
        QCOMPARE(qobject_cast<QListWidget*>(w)
                     ->visualItemRect(qobject_cast<QListWidget*>(w)->item(0))
                     .height(),
                 control.itemHeight);
        break;
      case form::ControlKind::Edit:
        if (control.readOnly) {
          auto* edit = qobject_cast<QLineEdit*>(w);
          QVERIFY(edit != nullptr && edit->isReadOnly());
          QCOMPARE(edit->hasFrame(), control.border);
        } else {
          QVERIFY(qobject_cast<LongLineEdit*>(w) != nullptr);
        }
        QCOMPARE(w->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        break;
      case form::ControlKind::Button:
        QCOMPARE(qobject_cast<QPushButton*>(w)->text(), velunor::toQString(control.text));
        QVERIFY(!qobject_cast<QPushButton*>(w)->isDefault());
        break;
      case form::ControlKind::PageControl:
        QVERIFY(qobject_cast<QTabWidget*>(w) != nullptr);
        break;
      case form::ControlKind::TabSheet:
        break;
    }
    // 3. Its place; a label with a text takes the text's size.
    const form::Bounds& b = control.bounds;
    QCOMPARE(w->pos(), QPoint(b.left, b.top));
    QCOMPARE(w->size(), labelSizedByText ? w->sizeHint() : QSize(b.width, b.height));
    // 4. Its font and colours: its own where it has them, the form's otherwise.
    const form::Font font = control.font.value_or(settings.font);
    QCOMPARE(w->font().pixelSize(), font.pixelHeight());
    QCOMPARE(w->font().bold(), font.bold);
    QCOMPARE(QFontInfo(w->font()).family(), QString::fromLatin1(font.face));
    if (control.colour)
      QCOMPARE(w->palette().color(QPalette::Base),
               velunor::toQColor(*control.colour, QApplication::palette()));
    if (control.fontColour)
      QCOMPARE(w->palette().color(QPalette::Text),
               velunor::toQColor(*control.fontColour, QApplication::palette()));
    // 5. What a screen reader calls it.
    QCOMPARE(w->accessibleName(), velunor::toQString(control.accessibleName));
    QCOMPARE(w->accessibleDescription(), velunor::toQString(control.accessibleDescription));
  }

  // The result boxes are bold and the input boxes beside them regular.
  void resultBoxesLook() {
    for (const Category category : form::kPageOrder) {
      QVERIFY(widget<QLineEdit>(name(category, form::PageRole::ToEdit))->font().bold());
      QVERIFY(!widget<LongLineEdit>(name(category, form::PageRole::FromEdit))->font().bold());
    }
  }

  // From the tab strip, Tab visits a page's tab stops in the description's
  // order, then comes round to the tab strip again.
  void tabOrder_data() {
    QTest::addColumn<int>("category");
    for (const Category category : form::kPageOrder)
      QTest::newRow(form::tabSheet(category).name.c_str()) << static_cast<int>(category);
  }
  void tabOrder() {
    QFETCH(int, category);
    const auto page = static_cast<Category>(category);
    std::vector<form::Control> stops;
    for (const form::Control& c : form::pageControls(page)) {
      if (c.tabOrder != form::kNoTabStop) stops.push_back(c);
    }
    std::sort(stops.begin(), stops.end(),
              [](const auto& a, const auto& b) { return a.tabOrder < b.tabOrder; });
    QStringList order;
    for (const form::Control& c : stops) order << velunor::toQString(c.name);
    widget<QTabWidget>("PageControl1")
        ->setCurrentWidget(widget<QWidget>(velunor::toQString(form::tabSheet(page).name)));
    widget<QTabWidget>("PageControl1")->tabBar()->setFocus();
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(),
             widget<QTabWidget>("PageControl1")->tabBar());  // round again
    // Temperature alone has its lists first.
    QCOMPARE(visited.first().endsWith("ListBox"), page == Category::Temperature);
  }

  // Ctrl+Tab and its kin turn the pages, once round all five, from the tab
  // strip, the input box and a list alike; the focus stays on the strip or
  // goes into the page shown.
  void pageKeysTurnThePagesFromAnyControl_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("start");  // 0 the tab strip, 1 the input box, 2 the To list
    struct Turn {
      const char* name;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int step;
    };
    const Turn turns[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
        {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, 1},
        {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, -1}};
    const char* starts[] = {"tab strip", "input box", "To list"};
    for (const Turn& turn : turns) {
      for (int start = 0; start < 3; ++start) {
        QTest::addRow("%s from the %s", turn.name, starts[start])
            << static_cast<int>(turn.key) << static_cast<int>(turn.modifiers.toInt()) << turn.step
            << start;
      }
    }
  }
  void pageKeysTurnThePagesFromAnyControl() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, step);
    QFETCH(int, start);
    auto* tabs = widget<QTabWidget>("PageControl1");
    const int count = tabs->count();
    QCOMPARE(count, static_cast<int>(form::kPageOrder.size()));
    const auto category = [&] {
      return form::kPageOrder[static_cast<std::size_t>(tabs->currentIndex())];
    };
    if (start == 0) tabs->tabBar()->setFocus();
    if (start == 1) widget<QWidget>(name(category(), form::PageRole::FromEdit))->setFocus();
    if (start == 2) widget<QWidget>(name(category(), form::PageRole::ToListBox))->setFocus();
    for (int k = 0; k < count; ++k) {
      const int want = (tabs->currentIndex() + step + count) % count;
      QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                      Qt::KeyboardModifiers::fromInt(static_cast<unsigned>(modifiers)));
      QCOMPARE(tabs->currentIndex(), want);
      QWidget* sheet = widget<QWidget>(velunor::toQString(form::tabSheet(category()).name));
      QVERIFY(sheet->isVisible());
      if (start == 0) {
        QCOMPARE(QApplication::focusWidget(), tabs->tabBar());
      } else {
        QVERIFY2(sheet->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(QApplication::focusWidget()->objectName()));
      }
    }
  }

  // Each page as the description fills it: both lists hold the category's
  // units and select the first, the input box holds the first text, and only
  // Temperature's result box is written.
  void firstState_data() {
    QTest::addColumn<int>("category");
    for (const Category category : form::kPageOrder)
      QTest::newRow(form::tabSheet(category).name.c_str()) << static_cast<int>(category);
  }
  void firstState() {
    QFETCH(int, category);
    const auto page = static_cast<Category>(category);
    const int units = velunor::UnitCatalogue::unitCount(page);
    for (const form::PageRole role : {form::PageRole::FromListBox, form::PageRole::ToListBox}) {
      const auto* list = widget<QListWidget>(name(page, role));
      QCOMPARE(list->count(), units);
      for (int i = 0; i < units; ++i) {
        const std::string_view unit = velunor::UnitCatalogue::unitName(page, i);
        QCOMPARE(list->item(i)->text(),
                 QString::fromLatin1(unit.data(), static_cast<qsizetype>(unit.size())));
      }
      QCOMPARE(list->currentRow(), form::kFirstSelection);
      QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(form::kFirstSelection)});
    }
    QCOMPARE(widget<LongLineEdit>(name(page, form::PageRole::FromEdit))->text(),
             QString::fromLatin1(form::kFirstInput));
    QCOMPARE(widget<QLineEdit>(name(page, form::PageRole::ToEdit))->text(),
             velunor::toQString(form::firstResult(page).value_or("")));
    QCOMPARE(widget<QLineEdit>(name(page, form::PageRole::ToEdit))->text().isEmpty(),
             page != Category::Temperature);
    QCOMPARE(widget<QLabel>(name(page, form::PageRole::FromBottomLabel))->text(), QString());
    QCOMPARE(widget<QLabel>(name(page, form::PageRole::ToBottomLabel))->text(), QString());
  }

  // Each row: a From and To row clicked with the mouse, then keys typed into
  // the emptied input box, and what the page shows after each step.
  void typing_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("labelPrefix");
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<QStringList>("typed");  // each entry typed after the previous
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("fromLabel");
    QTest::addColumn<QString>("toLabel");
    QTest::newRow("minus then 5") << "length"
                                  << "length" << 1 << 3 << QStringList{"-", "5"}
                                  << QStringList{"Invalid Input/No Input", "-60"} << "Feet"
                                  << "Inches";
    QTest::newRow("1 Celsius") << "Temp"
                               << "temp" << 0 << 1 << QStringList{"1"} << QStringList{"33.8"}
                               << "Celsius"
                               << "Fahrenheit";
    QTest::newRow("blanks around 12")
        << "area"
        << "area" << 6 << 0 << QStringList{" ", "12", " "}
        << QStringList{"Invalid Input/No Input", "0.0012", "0.0012"} << "Square Meters"
        << "Hectares";
    QTest::newRow("1e-310 underflows silently")
        << "mass"
        << "mass" << 2 << 1 << QStringList{"1e-310"} << QStringList{"9.99999999999997E-308"}
        << "Kilograms"
        << "Grams";
    QTest::newRow("3 square feet")
        << "area"
        << "area" << 2 << 1 << QStringList{"3"} << QStringList{"2787.0912"} << "Square Feet"
        << "Square Centimeters";
  }
  void typing() {
    QFETCH(QString, prefix);
    QFETCH(QString, labelPrefix);
    QFETCH(int, fromRow);
    QFETCH(int, toRow);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, results);
    QFETCH(QString, fromLabel);
    QFETCH(QString, toLabel);
    widget<QTabWidget>("PageControl1")
        ->setCurrentWidget(widget<QWidget>(prefix + "FromEdit")->parentWidget());
    clickItem(widget<QListWidget>(prefix + "FromListBox"), fromRow);
    clickItem(widget<QListWidget>(prefix + "ToListBox"), toRow);
    auto* input = widget<LongLineEdit>(prefix + "FromEdit");
    input->setFocus();
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);  // deleting everything says so
    QCOMPARE(widget<QLineEdit>(prefix + "ToEdit")->text(), QStringLiteral("No input"));
    QCOMPARE(widget<QLabel>(labelPrefix + "FromBottomLabel")->text(), fromLabel);
    for (int i = 0; i < typed.size(); ++i) {
      QTest::keyClicks(input, typed[i]);
      QCOMPARE(widget<QLineEdit>(prefix + "ToEdit")->text(), results[i]);
    }
    QCOMPARE(widget<QLabel>(labelPrefix + "FromBottomLabel")->text(), fromLabel);
    QCOMPARE(widget<QLabel>(labelPrefix + "ToBottomLabel")->text(), toLabel);
    // A unit label grows to the right with its text.
    QVERIFY(widget<QLabel>(labelPrefix + "ToBottomLabel")->width() > 3);
  }

  void selectionsByMouseAndKeyboardRunTheListEvents() {
    widget<QTabWidget>("PageControl1")->setCurrentWidget(widget<QWidget>("LengthTabSheet"));
    auto* from = widget<QListWidget>("lengthFromListBox");
    auto* to = widget<QListWidget>("lengthToListBox");
    auto* result = widget<QLineEdit>("lengthToEdit");
    clickItem(from, 1);  // 1 Feet to Centimeters
    QCOMPARE(result->text(), QStringLiteral("30.48"));
    QCOMPARE(widget<QLabel>("lengthFromBottomLabel")->text(), QStringLiteral("Feet"));
    QCOMPARE(widget<QLabel>("lengthToBottomLabel")->text(), QStringLiteral("Centimeters"));
    // A click on the item already selected runs the event again.
    result->setText(QStringLiteral("stale"));
    clickItem(from, 1);
    QCOMPARE(result->text(), QStringLiteral("30.48"));
    // The keyboard: Down moves the To selection to Feet and converts.
    to->setFocus();
    QTest::keyClick(to, Qt::Key_Down);
    QCOMPARE(to->currentRow(), 1);
    QCOMPARE(result->text(), QStringLiteral("1"));
    QCOMPARE(widget<QLabel>("lengthToBottomLabel")->text(), QStringLiteral("Feet"));
    // A click below the last item changes nothing.
    widget<QTabWidget>("PageControl1")->setCurrentWidget(widget<QWidget>("TempTabSheet"));
    QTest::mouseClick(widget<QListWidget>("TempFromListBox")->viewport(), Qt::LeftButton, {},
                      QPoint(20, 90));
    QCOMPARE(widget<QListWidget>("TempFromListBox")->currentRow(), 0);
    QVERIFY(widget<QListWidget>("TempFromListBox")->item(0)->isSelected());
    QCOMPARE(widget<QLabel>("tempFromBottomLabel")->text(), QString());
    widget<QTabWidget>("PageControl1")->setCurrentWidget(widget<QWidget>("LengthTabSheet"));
    // A selection the program sets runs nothing.
    result->setText(QStringLiteral("untouched"));
    to->setCurrentRow(3);
    QCOMPARE(result->text(), QStringLiteral("untouched"));
    // An empty input answered by a list event: not "No input".
    widget<LongLineEdit>("lengthFromEdit")->clear();
    QCOMPARE(result->text(), QStringLiteral("No input"));
    clickItem(to, 3);
    QCOMPARE(result->text(), QStringLiteral("Invalid Input/No Input"));
    QCOMPARE(widget<QLabel>("lengthToBottomLabel")->text(),
             QStringLiteral("Feet"));  // the last success
  }

  // Every way a user changes a list's selection runs the list's event, which
  // converts for the units now selected; the list never loses its selection.
  void everyUserSelectionConverts_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("row");    // the To row selected afterwards (from row 2)
    QTest::addColumn<bool>("runs");  // whether the list's event runs
    QTest::newRow("left click") << "left 4" << 4 << true;
    QTest::newRow("right click") << "right 4" << 4 << true;
    QTest::newRow("middle click") << "middle 5" << 5 << true;
    QTest::newRow("drag from one item to another") << "drag 1 3" << 3 << true;
    QTest::newRow("press on an item, release outside") << "press-out 6" << 6 << true;
    QTest::newRow("Down") << "key Down" << 3 << true;
    QTest::newRow("Up") << "key Up" << 1 << true;
    QTest::newRow("Home") << "key Home" << 0 << true;
    QTest::newRow("End") << "key End" << 7 << true;
    QTest::newRow("Page Down") << "key PageDown" << 7 << true;
    QTest::newRow("Ctrl+Down: the selection follows") << "ctrl-key Down" << 3 << true;
    QTest::newRow("first letter") << "letter Y" << 7 << true;
    QTest::newRow("Ctrl+click on the selected item keeps it") << "ctrl-left 2" << 2 << true;
    QTest::newRow("Ctrl+Space on the selected item keeps it")
        << "ctrl-key Space" << 2 << false;  // nothing changed
    QTest::newRow("left click on the selected item") << "left 2" << 2 << true;
  }
  void everyUserSelectionConverts() {
    QFETCH(QString, gesture);
    QFETCH(int, row);
    QFETCH(bool, runs);
    // 1 Centimeters on the Length page, To = Feet(Survey) chosen by the user.
    widget<QTabWidget>("PageControl1")->setCurrentWidget(widget<QWidget>("LengthTabSheet"));
    auto* to = widget<QListWidget>("lengthToListBox");
    clickItem(to, 2);
    QCOMPARE(widget<QLineEdit>("lengthToEdit")->text(), QStringLiteral("0.0328083333334646"));
    widget<QLineEdit>("lengthToEdit")->setText(QStringLiteral("stale"));
    widget<QLabel>("lengthToBottomLabel")->setText(QStringLiteral("stale"));

    const QStringList words = gesture.split(' ');
    const auto at = [to](int r) { return to->visualItemRect(to->item(r)).center(); };
    to->setFocus();
    if (words[0] == "left" || words[0] == "right" || words[0] == "middle") {
      const Qt::MouseButton button = words[0] == "left"    ? Qt::LeftButton
                                     : words[0] == "right" ? Qt::RightButton
                                                           : Qt::MiddleButton;
      QTest::mouseClick(to->viewport(), button, {}, at(words[1].toInt()));
    } else if (words[0] == "ctrl-left") {
      QTest::mouseClick(to->viewport(), Qt::LeftButton, Qt::ControlModifier, at(words[1].toInt()));
    } else if (words[0] == "drag") {
      QTest::mousePress(to->viewport(), Qt::LeftButton, {}, at(words[1].toInt()));
      QTest::mouseMove(to->viewport(), at(words[2].toInt()));
      QTest::mouseRelease(to->viewport(), Qt::LeftButton, {}, at(words[2].toInt()));
    } else if (words[0] == "press-out") {
      QTest::mousePress(to->viewport(), Qt::LeftButton, {}, at(words[1].toInt()));
      QTest::mouseRelease(widget<LongLineEdit>("lengthFromEdit"), Qt::LeftButton, {}, QPoint(5, 5));
    } else if (words[0] == "key" || words[0] == "ctrl-key") {
      const QMap<QString, Qt::Key> keys{{"Down", Qt::Key_Down},         {"Up", Qt::Key_Up},
                                        {"Home", Qt::Key_Home},         {"End", Qt::Key_End},
                                        {"PageDown", Qt::Key_PageDown}, {"Space", Qt::Key_Space}};
      QTest::keyClick(to, keys[words[1]],
                      words[0] == "ctrl-key" ? Qt::ControlModifier : Qt::NoModifier);
    } else if (words[0] == "letter") {
      QTest::keyClicks(to, words[1]);
    }

    // The Centimeters value of one unit of each row, from the catalogue.
    const QStringList inUnits{
        "1",    "0.0328083989501312",  "0.0328083333334646",  "0.393700787401575",
        "0.01", "6.21371192237334E-6", "5.39956803455724E-6", "0.0109361329833771"};
    QCOMPARE(to->selectedItems().size(), 1);
    QCOMPARE(to->selectedItems().first(), to->item(row));
    QCOMPARE(to->currentRow(), row);
    QCOMPARE(widget<QLineEdit>("lengthToEdit")->text(),
             runs ? inUnits[row] : QStringLiteral("stale"));
    QCOMPARE(widget<QLabel>("lengthToBottomLabel")->text(),
             runs ? to->item(row)->text() : QStringLiteral("stale"));
  }

  // Regression: a right click selected another row in the first state, but
  // the result box stayed empty.
  void aRightClickInTheFirstStateConverts() {
    widget<QTabWidget>("PageControl1")->setCurrentWidget(widget<QWidget>("AreaTabSheet"));
    auto* from = widget<QListWidget>("areaFromListBox");
    QTest::mouseClick(from->viewport(), Qt::RightButton, {},
                      from->visualItemRect(from->item(1)).center());
    QCOMPARE(from->currentRow(), 1);
    QCOMPARE(widget<QLineEdit>("areaToEdit")->text(),
             QStringLiteral("1E-8"));  // Square Centimeters to Hectares
    QCOMPARE(widget<QLabel>("areaFromBottomLabel")->text(), QStringLiteral("Square Centimeters"));
  }

  // A pasted text of a million digits converts; the box goes on editing it
  // from either end, and undo brings back what was deleted.
  void aPasteOfAMillionDigitsConvertsAndEditingGoesOn() {
    widget<QTabWidget>("PageControl1")->setCurrentWidget(widget<QWidget>("LengthTabSheet"));
    clickItem(widget<QListWidget>("lengthFromListBox"), 0);
    clickItem(widget<QListWidget>("lengthToListBox"), 0);  // the same unit: the value itself
    auto* input = widget<LongLineEdit>("lengthFromEdit");
    input->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("1.") + QString(1000000, u'5'));
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(widget<QLineEdit>("lengthToEdit")->text(), QStringLiteral("1.55555555555556"));
    QTest::keyClicks(input, "e-9");
    QCOMPARE(widget<QLineEdit>("lengthToEdit")->text(), QStringLiteral("1.55555555555556E-9"));
    QTest::keyClick(input, Qt::Key_Home);
    QTest::keyClick(input, Qt::Key_Delete);
    QCOMPARE(widget<QLineEdit>("lengthToEdit")->text(), QStringLiteral("5.55555555555556E-10"));
    QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(widget<QLineEdit>("lengthToEdit")->text(), QStringLiteral("1.55555555555556E-9"));
    QCOMPARE(input->text().size(), 1000005);
    QApplication::clipboard()->clear();
  }

  void overflowWhileTypingShowsTheErrorReport() {
    widget<QTabWidget>("PageControl1")->setCurrentWidget(widget<QWidget>("VolumeTabSheet"));
    clickItem(widget<QListWidget>("volumeToListBox"), 6);  // Cubic Centimeters -> Liters
    QCOMPARE(widget<QLineEdit>("volumeToEdit")->text(), QStringLiteral("0.001"));
    auto* input = widget<LongLineEdit>("volumeFromEdit");
    input->setFocus();
    input->selectAll();
    QTest::keyClicks(input, "1e40");
    QCOMPARE(widget<QLineEdit>("volumeToEdit")->text(), QStringLiteral("1E37"));
    SeenBox seen;
    closeNextMessageBox(seen);
    QTest::keyClick(input, '0');  // 1e400: beyond the double range
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, QStringLiteral("Velunor"));
    QCOMPARE(seen.text, QStringLiteral("Floating point overflow."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(seen.standard, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.owner, window_.get());  // over the window, modal to it
    // The page keeps what it showed, and the program goes on.
    QCOMPARE(widget<QLineEdit>("volumeToEdit")->text(), QStringLiteral("1E37"));
    QCOMPARE(widget<QLabel>("volumeFromBottomLabel")->text(), QStringLiteral("Cubic Centimeters"));
    QCOMPARE(widget<QLabel>("volumeToBottomLabel")->text(), QStringLiteral("Liters"));
    QTest::keyClick(input, Qt::Key_Backspace);
    QCOMPARE(widget<QLineEdit>("volumeToEdit")->text(), QStringLiteral("1E37"));
    input->setText(QStringLiteral("2"));
    QCOMPARE(widget<QLineEdit>("volumeToEdit")->text(), QStringLiteral("0.002"));
    // A list event with an overflowing result answers on the page instead.
    widget<QTabWidget>("PageControl1")->setCurrentWidget(widget<QWidget>("TempTabSheet"));
    clickItem(widget<QListWidget>("TempToListBox"), 1);
    widget<LongLineEdit>("TempFromEdit")->setText(QStringLiteral("9.9e307"));
    QCOMPARE(widget<QLineEdit>("TempToEdit")->text(), QStringLiteral("1.782E308"));
    closeNextMessageBox(seen = {});
    widget<LongLineEdit>("TempFromEdit")->setText(QStringLiteral("1e308"));
    QVERIFY(seen.seen);
    QCOMPARE(widget<QLineEdit>("TempToEdit")->text(), QStringLiteral("1.782E308"));
    clickItem(widget<QListWidget>("TempToListBox"), 1);
    QCOMPARE(widget<QLineEdit>("TempToEdit")->text(), QStringLiteral("Invalid Input/No Input"));
    QCOMPARE(widget<QLabel>("tempFromBottomLabel")->text(), QStringLiteral("Celsius"));
  }

  void aboutDialogOpensCentredOverTheMovedWindow() {
    const auto centredOver = [](const QWidget& owner, const QWidget& dialog) {
      const QRect o = owner.frameGeometry(), d = dialog.frameGeometry();
      return QPoint(o.left() + (o.width() - d.width()) / 2,
                    o.top() + (o.height() - d.height()) / 2);
    };
    for (const QPoint place : {QPoint(40, 30), QPoint(300, 200)}) {
      window_->move(place);
      QPoint seenAt;
      bool stayedOpenAfterEscape = false;
      QTimer::singleShot(0, [&] {
        seenAt = about_->frameGeometry().topLeft();
        QTest::keyClick(about_.get(), Qt::Key_Escape);
        stayedOpenAfterEscape = about_->isVisible();
        aboutControl<QPushButton>("aboutCloseButton")->click();
      });
      widget<QAction>("aboutMenuItem")->trigger();
      QCOMPARE(seenAt, centredOver(*window_, *about_));
      QVERIFY(stayedOpenAfterEscape);
      QVERIFY(!about_->isVisible());
      about_->move(0, 0);  // moving the dialog itself changes nothing next time
    }
  }

  // The dialog as its settings give it (its controls are checked with the
  // main window's); the addresses are the build's and cannot be changed.
  // The dialog belongs to the window it blocks: the desktop keeps it above
  // the window (X11's WM_TRANSIENT_FOR, Wayland's xdg_toplevel.set_parent),
  // though it is made without a parent widget.
  void aboutDialogIsATransientChildOfTheWindow() {
    QWindow* seenParent = nullptr;
    bool seenModal = false;
    QTimer::singleShot(0, [&] {
      seenParent = about_->windowHandle()->transientParent();
      seenModal = QApplication::activeModalWidget() == about_.get();
      aboutControl<QPushButton>("aboutCloseButton")->click();
    });
    widget<QAction>("aboutMenuItem")->trigger();
    QVERIFY(window_->windowHandle() != nullptr);
    QCOMPARE(seenParent, window_->windowHandle());
    QVERIFY(seenModal);
    QVERIFY(!about_->isVisible());
  }

  void aboutDialogContent() {
    const form::FormSettings settings = form::aboutFormSettings();
    QCOMPARE(about_->windowTitle(), velunor::toQString(settings.caption));
    QCOMPARE(about_->size(), QSize(settings.clientWidth, settings.clientHeight));
    QCOMPARE(about_->font().pixelSize(), settings.font.pixelHeight());
    QCOMPARE(aboutControl<QLineEdit>("aboutWebLinkEdit")->text(),
             QStringLiteral("https://velunor.example.org"));
    QCOMPARE(aboutControl<QLineEdit>("aboutEmailLinkEdit")->text(),
             QStringLiteral("info@velunor.example.org"));
    for (QLineEdit* edit : {aboutControl<QLineEdit>("aboutWebLinkEdit"),
                            aboutControl<QLineEdit>("aboutEmailLinkEdit")}) {
      QTest::keyClicks(edit, "typed");  // changes nothing
      QVERIFY(!edit->text().contains("typed"));
    }
    QVERIFY(about_->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(
        !(about_->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  }

  void aboutDialogClosesWithEnterOnOkAndWithTheCloseBox() {
    bool closedByEnter = false, closedByCloseBox = false;
    QTimer::singleShot(0, [&] {
      QCOMPARE(about_->focusWidget(), aboutControl<QPushButton>("aboutCloseButton"));
      QTest::keyClick(aboutControl<QPushButton>("aboutCloseButton"), Qt::Key_Return);
      closedByEnter = !about_->isVisible();
      if (!closedByEnter) about_->close();
    });
    widget<QAction>("aboutMenuItem")->trigger();
    QVERIFY(closedByEnter);
    QTimer::singleShot(0, [&] {
      about_->close();  // what the close box does
      closedByCloseBox = !about_->isVisible();
    });
    widget<QAction>("aboutMenuItem")->trigger();
    QVERIFY(closedByCloseBox);
  }

  // Regression: Qt made Ok the default button once the dialog was shown, so
  // Enter in an address field closed the dialog.
  void enterInAnAddressFieldKeepsTheAboutDialogOpen() {
    for (QLineEdit* edit : {aboutControl<QLineEdit>("aboutWebLinkEdit"),
                            aboutControl<QLineEdit>("aboutEmailLinkEdit")}) {
      bool stayedOpen = false;
      QTimer::singleShot(0, [&] {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter);
        stayedOpen = about_->isVisible();
        aboutControl<QPushButton>("aboutCloseButton")->setFocus();
        QTest::keyClick(aboutControl<QPushButton>("aboutCloseButton"),
                        Qt::Key_Enter);  // Ok has the focus now
      });
      widget<QAction>("aboutMenuItem")->trigger();
      QVERIFY(stayedOpen);
      QVERIFY(!about_->isVisible());
    }
  }

  // The Area result is black on green whatever the palette's text colour;
  // the other pages' results take the window text colour.
  void resultTextColoursUnderAColouredPalette() {
    const QPalette saved = QApplication::palette();
    QPalette coloured = saved;
    coloured.setColor(QPalette::WindowText, QColor(0, 0, 160));
    coloured.setColor(QPalette::Text, QColor(160, 0, 0));
    QApplication::setPalette(coloured);
    TmainForm window;
    QApplication::setPalette(saved);
    const auto box = [&window](const char* name) {
      return window.findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    QCOMPARE(box("areaToEdit")->palette().color(QPalette::Text), QColor(Qt::black));
    for (const char* name : {"lengthToEdit", "massToEdit", "TempToEdit", "volumeToEdit"})
      QCOMPARE(box(name)->palette().color(QPalette::Text), QColor(0, 0, 160));
  }

  // The results are drawn visibly bold at the screen's density (runs of their
  // own at 1.5x and 2x): inside the frame, two fifths more dark pixels at
  // least than the same text in the regular weight drawn at the same density
  // (the free Tahoma's own bold face gives half as many more at 1x; the
  // toolkit's emboldening of the regular face alone a quarter at 2x).
  void FaultRegularResultsAtHighDensity() {
    widget<LongLineEdit>("lengthFromEdit")->setFocus();
    QTest::keyClicks(widget<LongLineEdit>("lengthFromEdit"), "25");  // "125"
    QLineEdit* result = widget<QLineEdit>("lengthToEdit");
    QVERIFY(!result->text().isEmpty());
    const QImage drawn = result->grab(result->rect().adjusted(3, 3, -3, -3)).toImage();
    const auto darkPixels = [](const QImage& image) {
      int dark = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
      return dark;
    };
    const form::Control box = form::pageControl(Category::Length, form::PageRole::ToEdit);
    const QFont regular =
        velunor::windowFont(QString::fromLatin1(box.font->face), box.font->pixelHeight(), false);
    QImage reference(drawn.size(), QImage::Format_RGB32);
    reference.setDevicePixelRatio(drawn.devicePixelRatio());
    reference.fill(Qt::white);
    {
      QPainter painter(&reference);
      painter.setFont(regular);
      painter.setPen(Qt::black);
      painter.drawText(QPointF(2, 14), result->text());
    }
    const int bold = darkPixels(drawn), plain = darkPixels(reference);
    qInfo("at %gx: %d dark pixels, %d in the regular weight, %.2f times", drawn.devicePixelRatio(),
          bold, plain, static_cast<double>(bold) / plain);
    QVERIFY2(bold * 5 >= plain * 7,  // two fifths more ink at least
             qPrintable(QStringLiteral("at %1x: %2 dark pixels, %3 in the regular weight")
                            .arg(drawn.devicePixelRatio())
                            .arg(bold)
                            .arg(plain)));
    // Heavier, not doubled: the bold's ink as high as the regular's (the
    // toolkit's emboldening may add a row).
    const auto inkRows = [](const QImage& image) {
      int rows = 0;
      for (int y = 0; y < image.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < image.width() && !dark; ++x) dark = qGray(image.pixel(x, y)) < 96;
        rows += dark ? 1 : 0;
      }
      return rows;
    };
    QVERIFY2(std::abs(inkRows(drawn) - inkRows(reference)) <= 1,
             qPrintable(QStringLiteral("%1 rows of ink, %2 in the regular weight")
                            .arg(inkRows(drawn))
                            .arg(inkRows(reference))));
  }

  // A region of a widget's form, grabbed at the screen's density: its device
  // pixels, the region in them.
  static QImage formPicture(QWidget* form, const QRect& region) {
    const QImage whole = form->grab().toImage();
    const qreal r = whole.devicePixelRatio();
    return whole.copy(QRect(qFloor(region.x() * r), qFloor(region.y() * r),
                            qCeil(region.width() * r), qCeil(region.height() * r)));
  }
  static QRect onForm(const QWidget* w, const QRect& rect) {
    return rect.translated(w->mapTo(w->window(), QPoint(0, 0)));
  }
  // The indicator found, held to what a focus indicator must be: a closed
  // ring of pixels changed by 3:1 at least round `inner` (region
  // coordinates, device pixels), standing out at 3:1 against what is beside it.
  static void checkIndicator(const FocusIndicator& found, const QRect& inner, const QString& what) {
    qInfo("%s: %d pixels, bounds %d,%d %dx%d, %s, %.2f:1 against what is beside them",
          qPrintable(what), found.pixels, found.bounds.x(), found.bounds.y(),
          found.bounds.width(), found.bounds.height(), found.closed ? "closed" : "open",
          found.leastContrast);
    QVERIFY2(found.pixels > 0, qPrintable(what + ": nothing changes by 3:1 with the focus"));
    QVERIFY2(found.closed, qPrintable(what + ": the indicator does not run round"));
    QVERIFY2(found.bounds.contains(inner), qPrintable(what + ": the indicator is not round it"));
    QVERIFY2(found.leastContrast >= 3.0,
             qPrintable(QStringLiteral("%1: %2:1 against what is beside it")
                            .arg(what)
                            .arg(found.leastContrast)));
  }

  // The control with the focus stands out, measured in pictures of the window
  // with it focused and with the focus elsewhere (runs of their own at 1.5x
  // and 2x and under a dark scheme): the tab strip's on its current tab from
  // the start, before any key; each page control's once Tab has taken the
  // focus there.
  void theFocusStandsOut_data() {
    QTest::addColumn<QString>("control");  // empty: the tab strip as the window opens
    QTest::addColumn<int>("tabs");         // Tab presses from the tab strip
    QTest::newRow("the tab strip at start") << QString() << 0;
    QTest::newRow("the input box") << "volumeFromEdit" << 1;
    QTest::newRow("the result box") << "volumeToEdit" << 2;
    QTest::newRow("the From list") << "volumeFromListBox" << 3;
    QTest::newRow("the To list") << "volumeToListBox" << 4;
  }
  void theFocusStandsOut() {
    QFETCH(QString, control);
    QFETCH(int, tabs);
    QTabBar* strip = widget<QTabWidget>("PageControl1")->tabBar();
    QCOMPARE(QApplication::focusWidget(), strip);
    const qreal r = window_->devicePixelRatioF();
    if (control.isEmpty()) {
      const QRect tab = onForm(strip, strip->tabRect(strip->currentIndex()));
      const QImage focused = formPicture(window_.get(), tab);
      widget<QWidget>("volumeFromEdit")->setFocus(Qt::OtherFocusReason);
      const QImage unfocused = formPicture(window_.get(), tab);
      // Round the middle of the caption at least.
      const QRect middle(qFloor(tab.width() * r / 2), qFloor(tab.height() * r / 2), 1, 1);
      checkIndicator(measureFocusIndicator(focused, unfocused), middle, "the tab strip");
      return;
    }
    for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* w = widget<QWidget>(control);
    QCOMPARE(QApplication::focusWidget(), w);
    const QRect around = onForm(w, w->rect()).adjusted(-4, -4, 4, 4);
    const QImage focused = formPicture(window_.get(), around);
    strip->setFocus(Qt::OtherFocusReason);
    const QImage unfocused = formPicture(window_.get(), around);
    const QRect inner(qCeil(4 * r), qCeil(4 * r), qFloor(w->width() * r), qFloor(w->height() * r));
    checkIndicator(measureFocusIndicator(focused, unfocused), inner, control);
  }

  // The same for the About dialog's controls, each against the dialog with
  // the focus on a control far from it. (Focused by Tab, an address field
  // selects its text too, which is no part of the indicator.)
  void theFocusStandsOutInTheAboutDialog() {
    const QStringList order{"aboutCloseButton", "aboutWebLinkEdit", "aboutEmailLinkEdit"};
    const QStringList elsewhere{"aboutWebLinkEdit", "aboutCloseButton", "aboutCloseButton"};
    QTimer::singleShot(0, [&] {
      const qreal r = about_->devicePixelRatioF();
      for (int i = 0; i < order.size(); ++i) {
        auto* w = aboutControl<QWidget>(order[i]);
        w->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), w);
        const QRect around = onForm(w, w->rect()).adjusted(-4, -4, 4, 4);
        const QImage focused = formPicture(about_.get(), around);
        aboutControl<QWidget>(elsewhere[i])->setFocus(Qt::OtherFocusReason);
        const QImage unfocused = formPicture(about_.get(), around);
        const QRect inner(qCeil(4 * r), qCeil(4 * r), qFloor(w->width() * r),
                          qFloor(w->height() * r));
        checkIndicator(measureFocusIndicator(focused, unfocused), inner, order[i]);
        if (QTest::currentTestFailed()) break;
      }
      about_->close();
    });
    widget<QAction>("aboutMenuItem")->trigger();
  }

  // The ring follows the focus onto the described boxes and lists (their
  // kinds draw one), a pixel clear of the control and two wide: its outer
  // edge three pixels out; it hides on the tab strip and the menu bar, which
  // show the focus themselves.
  void theRingGoesRoundTheBoxesAndListsAlone() {
    const auto ring = [this]() -> QWidget* {
      for (auto* frame : window_->findChildren<QFocusFrame*>()) {
        if (frame->isVisible()) return frame;
      }
      return nullptr;
    };
    QTabBar* strip = widget<QTabWidget>("PageControl1")->tabBar();
    QCOMPARE(velunor::describedKind(*strip), std::optional(form::ControlKind::PageControl));
    QCOMPARE(QApplication::focusWidget(), strip);
    QCOMPARE(ring(), nullptr);
    for (const form::PageRole role : {form::PageRole::FromEdit, form::PageRole::ToEdit,
                                      form::PageRole::FromListBox, form::PageRole::ToListBox}) {
      auto* w = widget<QWidget>(name(form::kFirstPage, role));
      w->setFocus(Qt::OtherFocusReason);
      QTRY_COMPARE(QApplication::focusWidget(), w);
      QWidget* shown = ring();
      QVERIFY2(shown != nullptr, qPrintable(w->objectName() + " is not ringed"));
      QCOMPARE(shown->parentWidget(), w->parentWidget());
      QCOMPARE(shown->geometry(), w->geometry().adjusted(-3, -3, 3, 3));
    }
    strip->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), strip);
    QCOMPARE(ring(), nullptr);
    auto* bar = widget<QMenuBar>("MainMenu1");
    bar->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), bar);
    QCOMPARE(ring(), nullptr);
  }

  // The tab strip's room either side of a caption is the description's, as
  // the Windows window's is: the style's metric counts both sides.
  void theTabsTakeTheDescriptionsRoomAroundTheirCaptions() {
    QTabBar* strip = widget<QTabWidget>("PageControl1")->tabBar();
    QCOMPARE(strip->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, strip),
             2 * form::tabPadding().across);
  }

  // F10 opens the File menu on its first command, from the tab strip or a
  // control of a page; Esc closes it, and a second Esc gives the focus back.
  void f10OpensTheFileMenuAndEscClosesIt() {
    auto* file = widget<QMenu>("fileMenuItem");
    for (QWidget* from : {static_cast<QWidget*>(widget<QTabWidget>("PageControl1")->tabBar()),
                          widget<QWidget>("volumeFromEdit")}) {
      from->setFocus();
      QTest::keyClick(from, Qt::Key_F10);
      QTRY_COMPARE(QApplication::activePopupWidget(), file);
      QCOMPARE(file->activeAction(), widget<QAction>("exit"));
      QTest::keyClick(file, Qt::Key_Escape);
      QTRY_VERIFY(!file->isVisible());
      QCOMPARE(QApplication::activePopupWidget(), nullptr);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      QTRY_COMPARE(QApplication::focusWidget(), from);
    }
  }

  // Alt alone shows where the keyboard is: the menu bar's first item marked,
  // standing out as a focus indicator does.
  void altShowsWhereTheKeyboardIs() {
    auto* bar = widget<QMenuBar>("MainMenu1");
    const QRect item =
        onForm(bar, bar->actionGeometry(bar->actions().first())).adjusted(-1, -1, 1, 1) &
        window_->rect();  // the item is at the window's top
    const QImage before = formPicture(window_.get(), item);
    QTest::keyPress(window_->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(window_->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    QTRY_VERIFY(bar->hasFocus());
    QCOMPARE(bar->activeAction(), bar->actions().first());
    const QImage after = formPicture(window_.get(), item);
    const qreal r = window_->devicePixelRatioF();
    const QRect middle(qFloor(item.width() * r / 2), qFloor(item.height() * r / 2), 1, 1);
    checkIndicator(measureFocusIndicator(after, before), middle, "the File item after Alt");
  }

  // Every tab caption fits the room its tab's style lays it out in, under
  // each style Qt has here, used as it is and wrapped in another (as platform
  // themes' styles wrap the one they are made on).
  void tabCaptionsShowWhole_data() {
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("the desktop's own") << QString() << false;
    for (const QString& key : QStyleFactory::keys()) {
      QTest::newRow(qPrintable(key)) << key << false;
      QTest::newRow(qPrintable(key + " wrapped")) << key << true;
    }
  }
  void tabCaptionsShowWhole() {
    QFETCH(QString, styleName);
    QFETCH(bool, wrapped);
    const QString saved = QApplication::style()->name();
    if (!styleName.isEmpty()) {
      QStyle* style = QStyleFactory::create(styleName);
      QVERIFY(style);
      QApplication::setStyle(wrapped ? new QProxyStyle(style) : style);
    }
    {
      TmainForm window;
      QTabBar* tabs = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->tabBar();
      for (int i = 0; i < tabs->count(); ++i) {
        QStyleOptionTab option;
        option.initFrom(tabs);
        option.shape = tabs->shape();
        option.rect = tabs->tabRect(i);
        option.text = tabs->tabText(i);
        const QRect room = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &option, tabs);
        const int needed = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
        QVERIFY2(room.width() >= needed, qPrintable(QStringLiteral("%1: %2 px for %3")
                                                        .arg(tabs->tabText(i))
                                                        .arg(room.width())
                                                        .arg(needed)));
        QVERIFY2(tabs->tabRect(i).right() < tabs->width(),
                 qPrintable(tabs->tabText(i) + QStringLiteral(" is off the strip")));
      }
    }
    if (!styleName.isEmpty()) QApplication::setStyle(saved);
  }

  // Under a dark scheme (GNOME's dark colours: light text on dark) every
  // result keeps a readable text on its green, measured from the pixels drawn:
  // the background is the colour most pixels have, the text the pixel that
  // stands out from it most.
  void FaultWhiteResultsOnGreenUnderADarkScheme() {
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
      dark.setColor(role, QColor(0x24, 0x24, 0x24));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      dark.setColor(role, QColor(0xEE, 0xEE, 0xEC));
    QApplication::setPalette(dark);
    TmainForm window;
    QApplication::setPalette(saved);
    window.localeFormat().pin('.');
    window.show();
    for (const Category category : form::kPageOrder) {
      auto* input = window.findChild<QWidget*>(name(category, form::PageRole::FromEdit));
      auto* result = window.findChild<QLineEdit*>(name(category, form::PageRole::ToEdit));
      QVERIFY(input && result);
      QTest::keyClicks(input, "25");  // "125"
      QVERIFY(!result->text().isEmpty());
      // Inside the frame, where only the text and its background are drawn.
      const QImage image = result->grab(result->rect().adjusted(3, 3, -3, -3)).toImage();
      std::vector<std::uint32_t> pixels;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixel(x, y));
      const double best = velunor::testing::textContrast(pixels);
      QVERIFY2(
          best >= velunor::testing::kGuidelinesTextContrast,
          qPrintable(
              QStringLiteral("%1: %2:1").arg(name(category, form::PageRole::ToEdit)).arg(best)));
    }
  }

  // Start-up makes the main window, which shows itself, then the hidden About
  // dialog, runs the message loop, and returns 0 when the loop ends.
  void startUpMakesBothWindowsInOrderAndReturnsZero() {
    window_.reset();
    QStringList order;
    bool aboutHiddenWhileMainShown = false, aboutReachable = false;
    velunor::StartupWindows windows = velunor::programWindows();
    const auto makeMain = windows.makeMainWindow;
    const auto makeAbout = windows.makeAboutDialog;
    windows.makeMainWindow = [&] {
      order << "main";
      return makeMain();
    };
    windows.makeAboutDialog = [&] {
      order << "about";
      auto about = makeAbout();
      aboutHiddenWhileMainShown =
          velunor::mainForm != nullptr && velunor::mainForm->isVisible() && !about->isVisible();
      // Once the loop runs: File > Exit.
      QTimer::singleShot(0, [&] {
        aboutReachable = velunor::aboutForm != nullptr;
        velunor::mainForm->findChild<QAction*>(QStringLiteral("exit"))->trigger();
      });
      return about;
    };
    QCOMPARE(velunor::runWindows(windows), 0);
    QCOMPARE(order, (QStringList{"main", "about"}));
    QVERIFY(aboutHiddenWhileMainShown);
    QVERIFY(aboutReachable);
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Velunor"));
    QCOMPARE(velunor::mainForm, nullptr);  // both windows gone with the loop
  }

  // A window that cannot be made: the error report shows why, and start-up
  // still returns 0.
  void aFailureDuringStartUpIsReportedAndReturnsZero_data() {
    QTest::addColumn<bool>("mainFails");
    QTest::addColumn<bool>("ownFamily");  // one of the program's own failures
    QTest::addColumn<QString>("report");
    QTest::newRow("main window, own failure") << true << true << "Out of resources.";
    QTest::newRow("About dialog, own failure") << false << true << "Out of resources.";
    QTest::newRow("main window, foreign failure") << true << false << "";
  }
  void aFailureDuringStartUpIsReportedAndReturnsZero() {
    QFETCH(bool, mainFails);
    QFETCH(bool, ownFamily);
    QFETCH(QString, report);
    window_.reset();
    SeenBox seen;
    const auto fail = [ownFamily, &seen] {
      closeNextMessageBox(seen);  // the report that follows
      if (ownFamily) throw velunor::Exception("Out of resources");
      throw 42;
    };
    velunor::StartupWindows windows = velunor::programWindows();
    const auto makeMain = windows.makeMainWindow;
    if (mainFails) {
      windows.makeMainWindow = [&]() -> std::unique_ptr<TmainForm> {
        fail();
        return makeMain();
      };
    } else {
      windows.makeAboutDialog = [&]() -> std::unique_ptr<TaboutForm> {
        fail();
        return nullptr;
      };
    }
    QCOMPARE(velunor::runWindows(windows), 0);
    QVERIFY(seen.seen);
    QCOMPARE(seen.title, QStringLiteral("Velunor"));
    QCOMPARE(seen.text, report);
    QCOMPARE(seen.icon, QMessageBox::Critical);
  }

  void fileExitEndsTheMessageLoopWithZero() {
    QTimer::singleShot(0, [this] { widget<QAction>("exit")->trigger(); });
    QCOMPARE(QApplication::exec(), 0);
  }

  void closingTheWindowEndsTheMessageLoopWithZero() {
    QTimer::singleShot(0, [this] { window_->close(); });
    QCOMPARE(QApplication::exec(), 0);
  }
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
