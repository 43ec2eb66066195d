#include "window/main_form.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <array>

#include "core/unit_catalogue.h"
#include "page/conversion_page.h"
#include "window/about_form.h"
#include "window/compact_tab_style.h"
#include "window/error_report.h"
#include "window/long_line_edit.h"
#include "window/program_icon.h"
#include "window/publisher.h"
#include "window/unit_list_box.h"
#include "window/widget_page_view.h"
#include "window/window_fonts.h"

namespace velunor {

TmainForm* mainForm = nullptr;

// One view and one page routine per tab page.
struct MainFormPages {
  struct Page {
    Page(Category category, const PageControls& controls, const FormatSettings& settings)
        : view(controls), page(category, view, settings) {}
    WidgetPageView view;
    ConversionPage page;
  };
  // In category order: Area, Length, Mass, Temperature, Volume.
  std::array<std::unique_ptr<Page>, 5> byCategory;
  ConversionPage& operator[](Category category) {
    return byCategory[static_cast<std::size_t>(category)]->page;
  }
};

namespace {

const QColor kMoneyGreen(192, 220, 192);

// One tab page: its category, its sheet, the prefixes of its controls'
// names, where its From unit label stands, the members its controls are
// known by, and its three handlers. A new page is a new row.
struct PageRow {
  Category category;
  const char* sheetName;
  QWidget* TmainForm::*sheet;
  const char* upper;    // lists, boxes and box labels ("Temp" on Temperature)
  const char* lower;    // top labels and unit labels ("temp" on Temperature)
  const char* toLabel;  // the To label, "VolumeToLabel" on Volume
  int fromUnitTop;
  // The members, in the order of PageControls.
  QLabel* TmainForm::*topFrom;
  QLabel* TmainForm::*topTo;
  UnitListBox* TmainForm::*fromList;
  UnitListBox* TmainForm::*toList;
  QLabel* TmainForm::*from;
  LongLineEdit* TmainForm::*input;
  QLabel* TmainForm::*to;
  QLineEdit* TmainForm::*result;
  QLabel* TmainForm::*fromUnit;
  QLabel* TmainForm::*toUnit;
  void (TmainForm::*fromListClick)();
  void (TmainForm::*toListClick)();
  void (TmainForm::*inputChange)();
};

// In category order, the order of the tabs.
constexpr PageRow kPages[] = {
    {Category::Area,
     "AreaTabSheet",
     &TmainForm::AreaTabSheet,
     "area",
     "area",
     "areaToLabel",
     143,
     &TmainForm::areaTopFromLabel,
     &TmainForm::areaTopToLabel,
     &TmainForm::areaFromListBox,
     &TmainForm::areaToListBox,
     &TmainForm::areaFromLabel,
     &TmainForm::areaFromEdit,
     &TmainForm::areaToLabel,
     &TmainForm::areaToEdit,
     &TmainForm::areaFromBottomLabel,
     &TmainForm::areaToBottomLabel,
     &TmainForm::areaFromListBoxClick,
     &TmainForm::areaToListBoxClick,
     &TmainForm::areaFromEditChange},
    {Category::Length,
     "LengthTabSheet",
     &TmainForm::LengthTabSheet,
     "length",
     "length",
     "lengthToLabel",
     143,
     &TmainForm::lengthTopFromLabel,
     &TmainForm::lengthTopToLabel,
     &TmainForm::lengthFromListBox,
     &TmainForm::lengthToListBox,
     &TmainForm::lengthFromLabel,
     &TmainForm::lengthFromEdit,
     &TmainForm::lengthToLabel,
     &TmainForm::lengthToEdit,
     &TmainForm::lengthFromBottomLabel,
     &TmainForm::lengthToBottomLabel,
     &TmainForm::lengthFromListBoxClick,
     &TmainForm::lengthToListBoxClick,
     &TmainForm::lengthFromEditChange},
    {Category::Mass,
     "MassTabSheet",
     &TmainForm::MassTabSheet,
     "mass",
     "mass",
     "massToLabel",
     143,
     &TmainForm::massTopFromLabel,
     &TmainForm::massTopToLabel,
     &TmainForm::massFromListBox,
     &TmainForm::massToListBox,
     &TmainForm::massFromLabel,
     &TmainForm::massFromEdit,
     &TmainForm::massToLabel,
     &TmainForm::massToEdit,
     &TmainForm::massFromBottomLabel,
     &TmainForm::massToBottomLabel,
     &TmainForm::massFromListBoxClick,
     &TmainForm::massToListBoxClick,
     &TmainForm::massFromEditChange},
    {Category::Temperature,
     "TempTabSheet",
     &TmainForm::TempTabSheet,
     "Temp",
     "temp",
     "TempToLabel",
     143,
     &TmainForm::tempTopFromLabel,
     &TmainForm::tempTopToLabel,
     &TmainForm::TempFromListBox,
     &TmainForm::TempToListBox,
     &TmainForm::TempFromLabel,
     &TmainForm::TempFromEdit,
     &TmainForm::TempToLabel,
     &TmainForm::TempToEdit,
     &TmainForm::tempFromBottomLabel,
     &TmainForm::tempToBottomLabel,
     &TmainForm::TempFromListBoxClick,
     &TmainForm::TempToListBoxClick,
     &TmainForm::TempFromEditChange},
    // Volume's From unit label stands 8 pixels lower than on the other pages.
    {Category::Volume,
     "VolumeTabSheet",
     &TmainForm::VolumeTabSheet,
     "volume",
     "volume",
     "VolumeToLabel",
     151,
     &TmainForm::volumeTopFromLabel,
     &TmainForm::volumeTopToLabel,
     &TmainForm::volumeFromListBox,
     &TmainForm::volumeToListBox,
     &TmainForm::volumeFromLabel,
     &TmainForm::volumeFromEdit,
     &TmainForm::VolumeToLabel,
     &TmainForm::volumeToEdit,
     &TmainForm::volumeFromBottomLabel,
     &TmainForm::volumeToBottomLabel,
     &TmainForm::volumeFromListBoxClick,
     &TmainForm::volumeToListBoxClick,
     &TmainForm::volumeFromEditChange},
};

QString name(const char* prefix, const char* suffix) {
  return QString::fromLatin1(prefix) + QString::fromLatin1(suffix);
}

QString latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* makeLabel(QWidget* page, const QString& objectName, const char* text, int left, int top) {
  auto* label = new QLabel(QString::fromLatin1(text), page);
  label->setObjectName(objectName);
  label->move(left, top);
  label->adjustSize();
  if (*text == '\0') label->resize(3, 13);  // an empty label's own size
  return label;
}

UnitListBox* makeList(QWidget* page, const QString& objectName, int left,
                      const QString& accessible) {
  auto* list = new UnitListBox(page);
  list->setObjectName(objectName);
  list->setGeometry(left, 40, 169, 97);
  list->setAccessibleName(accessible);
  return list;
}

PageControls buildPage(QWidget* page, const PageRow& row) {
  const QString caption = latin1(UnitCatalogue::caption(row.category));
  PageControls c{};
  c.topFrom = makeLabel(page, name(row.lower, "TopFromLabel"), "From", 3, 21);
  c.topTo = makeLabel(page, name(row.lower, "TopToLabel"), "To", 178, 18);
  c.fromList = makeList(page, name(row.upper, "FromListBox"), 3, "From unit, " + caption);
  c.toList = makeList(page, name(row.upper, "ToListBox"), 178, "To unit, " + caption);
  c.from = makeLabel(page, name(row.upper, "FromLabel"), "From", 3, 143);
  c.input = new LongLineEdit(page);  // no length limit, fast at any length
  c.input->setObjectName(name(row.upper, "FromEdit"));
  c.input->setGeometry(33, 143, 184, 21);
  c.input->setAccessibleName(QStringLiteral("Value, ") + caption);
  c.to = makeLabel(page, QString::fromLatin1(row.toLabel), "To", 3, 173);
  c.result = new QLineEdit(page);
  c.result->setObjectName(name(row.upper, "ToEdit"));
  c.result->setGeometry(33, 170, 184, 21);
  c.result->setReadOnly(true);
  c.result->setFont(windowFont(11, true));
  c.result->setAccessibleName(QStringLiteral("Result, ") + caption);
  QPalette palette = c.result->palette();
  palette.setColor(QPalette::Base, kMoneyGreen);
  palette.setColor(QPalette::Text, row.category == Category::Area
                                       ? QColor(Qt::black)
                                       : palette.color(QPalette::WindowText));
  c.result->setPalette(palette);
  c.fromUnitLabel = makeLabel(page, name(row.lower, "FromBottomLabel"), "", 223, row.fromUnitTop);
  c.toUnitLabel = makeLabel(page, name(row.lower, "ToBottomLabel"), "", 223, 176);
  c.fromUnitLabel->setAccessibleDescription(QStringLiteral("From unit of the result, ") + caption);
  c.toUnitLabel->setAccessibleDescription(QStringLiteral("To unit of the result, ") + caption);
  return c;
}

}  // namespace

TmainForm::TmainForm()
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      pages_(std::make_unique<MainFormPages>()) {
  // 1. The window, its menu and its controls, all empty.
  setObjectName(QStringLiteral("mainForm"));
  setWindowTitle(QStringLiteral("Velunor 1.0  -") + QString::fromLatin1(kPublisherWebAddress));
  setWindowIcon(programIcon());
  setFont(windowFont(11));
  auto* client = new QWidget(this);
  client->setFixedSize(391, 362);
  setCentralWidget(client);
  buildMenu();
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // the user cannot resize it

  PageControl1 = new QTabWidget(client);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(8, 40, 361, 241);
  auto* tabStyle = new CompactTabStyle;
  tabStyle->setParent(PageControl1->tabBar());  // lives as long as the tab strip
  PageControl1->tabBar()->setStyle(tabStyle);
  PageControl1->tabBar()->setElideMode(Qt::ElideNone);
  PageControl1->tabBar()->setUsesScrollButtons(false);

  // 2. The pages, filled: the input texts' change events find no selection yet.
  buildPages();
  PageControl1->setCurrentWidget(VolumeTabSheet);

  // 3. Shown at the end of construction, centred on the screen, focus on the tab strip.
  adjustSize();
  placeOnScreen();
  show();
  PageControl1->tabBar()->setFocus();
  // Map the window now rather than after the rest of start-up; input waits
  // for the message loop.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  centreOnceFramed();
}

void TmainForm::centreOnceFramed() {
  // A window manager gives the window its frame some time after mapping it:
  // centre again on the outer size once the frame is known (looked for over
  // a second; without a window manager there is none).
  auto* watch = new QTimer(this);
  watch->setInterval(10);
  connect(watch, &QTimer::timeout, this, [this, watch, tries = 0]() mutable {
    const bool framed = frameGeometry().size() != size();
    if (framed) placeOnScreen();
    if (framed || ++tries == 100) watch->deleteLater();
  });
  watch->start();
}

TmainForm::~TmainForm() = default;

void TmainForm::buildPages() {
  QWidget* previous = PageControl1;  // the tab strip, then each page's controls
  for (const PageRow& row : kPages) {
    // 1. The sheet, its controls, known by their names, and the page routine.
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(row.sheetName));
    PageControl1->addTab(sheet, latin1(UnitCatalogue::caption(row.category)));
    this->*row.sheet = sheet;
    const PageControls c = buildPage(sheet, row);
    this->*row.topFrom = c.topFrom, this->*row.topTo = c.topTo;
    this->*row.fromList = c.fromList, this->*row.toList = c.toList;
    this->*row.from = c.from, this->*row.input = c.input;
    this->*row.to = c.to, this->*row.result = c.result;
    this->*row.fromUnit = c.fromUnitLabel, this->*row.toUnit = c.toUnitLabel;
    pages_->byCategory[static_cast<std::size_t>(row.category)] =
        std::make_unique<MainFormPages::Page>(row.category, c, localeFormat_.settings());
    connect(c.fromList, &UnitListBox::userSelected, this, row.fromListClick);
    connect(c.toList, &UnitListBox::userSelected, this, row.toListClick);
    connect(c.input, &LongLineEdit::textChanged, this, row.inputChange);

    // 2. Tab order: Temperature has its lists first, the others their boxes;
    //    Qt skips the hidden pages' controls.
    const bool listsFirst = row.category == Category::Temperature;
    using Chain = std::array<QWidget*, 4>;
    for (QWidget* widget : listsFirst ? Chain{c.fromList, c.toList, c.input, c.result}
                                      : Chain{c.input, c.result, c.fromList, c.toList}) {
      setTabOrder(previous, widget);
      previous = widget;
    }
  }

  // 3. Filled Temperature first, then the others: both lists from the
  //    catalogue, the input "1" (on Temperature the result too), then the
  //    first unit selected in both.
  for (const bool temperature : {true, false}) {
    for (const PageRow& row : kPages) {
      if ((row.category == Category::Temperature) != temperature) continue;
      for (UnitListBox* list : {this->*row.fromList, this->*row.toList}) {
        for (int i = 0; i < UnitCatalogue::unitCount(row.category); ++i) {
          auto* item = new QListWidgetItem(latin1(UnitCatalogue::unitName(row.category, i)), list);
          item->setSizeHint(QSize(0, 13));  // item height 13
        }
      }
      (this->*row.input)->setText(QStringLiteral("1"));
      if (temperature) (this->*row.result)->setText(QStringLiteral("1"));
      (this->*row.fromList)->setCurrentRow(0);
      (this->*row.toList)->setCurrentRow(0);
    }
  }
}

void TmainForm::buildMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  fileMenuItem = MainMenu1->addMenu(QStringLiteral("File"));
  fileMenuItem->setObjectName(QStringLiteral("fileMenuItem"));
  exit = fileMenuItem->addAction(QStringLiteral("Exit"));
  exit->setObjectName(QStringLiteral("exit"));
  helpMenuItem = MainMenu1->addMenu(QStringLiteral("Help"));
  helpMenuItem->setObjectName(QStringLiteral("helpMenuItem"));
  aboutMenuItem = helpMenuItem->addAction(QStringLiteral("About Velunor V.1_0"));
  aboutMenuItem->setObjectName(QStringLiteral("aboutMenuItem"));
  connect(exit, &QAction::triggered, this, &TmainForm::exitClick);
  connect(aboutMenuItem, &QAction::triggered, this, &TmainForm::aboutMenuItemClick);
}

void TmainForm::placeOnScreen() {
  // The outer frame centred on the primary screen with whole-number division,
  // kept on the desktop. Before the window is mapped its frame is not known
  // and counts as none.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect desktop = screen->availableGeometry();
  const QSize outer = frameGeometry().size();
  const QRect whole = screen->geometry();
  QPoint topLeft((whole.width() - outer.width()) / 2, (whole.height() - outer.height()) / 2);
  topLeft.setX(std::max(topLeft.x(), desktop.left()));
  topLeft.setY(std::max(topLeft.y(), desktop.top()));
  if (frameGeometry().topLeft() == topLeft) return;
  // The frame itself is placed: every platform agrees on that for a window's
  // frame position, not on what move() places.
  if (QWindow* window = windowHandle()) {
    window->setFramePosition(topLeft);
  } else {
    move(topLeft);
  }
}

void TmainForm::onPage(Category category, void (ConversionPage::*pageEvent)()) {
  runGuarded([this, category, pageEvent] { ((*pages_)[category].*pageEvent)(); });
}

void TmainForm::TempFromListBoxClick() {
  onPage(Category::Temperature, &ConversionPage::fromListBoxClick);
}
void TmainForm::TempToListBoxClick() {
  onPage(Category::Temperature, &ConversionPage::toListBoxClick);
}
void TmainForm::TempFromEditChange() {
  onPage(Category::Temperature, &ConversionPage::fromEditChange);
}
void TmainForm::areaFromListBoxClick() {
  onPage(Category::Area, &ConversionPage::fromListBoxClick);
}
void TmainForm::areaToListBoxClick() {
  onPage(Category::Area, &ConversionPage::toListBoxClick);
}
void TmainForm::areaFromEditChange() {
  onPage(Category::Area, &ConversionPage::fromEditChange);
}
void TmainForm::lengthFromListBoxClick() {
  onPage(Category::Length, &ConversionPage::fromListBoxClick);
}
void TmainForm::lengthToListBoxClick() {
  onPage(Category::Length, &ConversionPage::toListBoxClick);
}
void TmainForm::lengthFromEditChange() {
  onPage(Category::Length, &ConversionPage::fromEditChange);
}
void TmainForm::massFromListBoxClick() {
  onPage(Category::Mass, &ConversionPage::fromListBoxClick);
}
void TmainForm::massToListBoxClick() {
  onPage(Category::Mass, &ConversionPage::toListBoxClick);
}
void TmainForm::massFromEditChange() {
  onPage(Category::Mass, &ConversionPage::fromEditChange);
}
void TmainForm::volumeFromListBoxClick() {
  onPage(Category::Volume, &ConversionPage::fromListBoxClick);
}
void TmainForm::volumeToListBoxClick() {
  onPage(Category::Volume, &ConversionPage::toListBoxClick);
}
void TmainForm::volumeFromEditChange() {
  onPage(Category::Volume, &ConversionPage::fromEditChange);
}

void TmainForm::exitClick() {
  runGuarded([] { QCoreApplication::quit(); });
}

void TmainForm::aboutMenuItemClick() {
  runGuarded([this] {
    if (about_ != nullptr) about_->ShowModal(*this);
  });
}

}  // namespace velunor
