#include "window/main_form.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <array>

#include "core/unit_catalogue.h"
#include "page/conversion_page.h"
#include "window/about_form.h"
#include "window/compact_tab_style.h"
#include "window/error_report.h"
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
    Page(Category category, const PageWidgets& widgets, const FormatSettings& settings)
        : view(widgets), page(category, view, settings) {}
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

// The ten controls of a page, named by its prefixes.
struct PageNames {
  const char* upper;    // lists, boxes and box labels ("Temp" on Temperature)
  const char* lower;    // top labels and unit labels ("temp" on Temperature)
  const char* toLabel;  // the To label, "VolumeToLabel" on Volume
};

struct BuiltPage {
  QLabel *topFrom, *topTo, *from, *to, *fromUnit, *toUnit;
  UnitListBox *fromList, *toList;
  QLineEdit *input, *result;
};

QString name(const char* prefix, const char* suffix) {
  return QString::fromLatin1(prefix) + QString::fromLatin1(suffix);
}

QLabel* makeLabel(QWidget* page, const QString& objectName, const char* text, int left, int top) {
  auto* label = new QLabel(QString::fromLatin1(text), page);
  label->setObjectName(objectName);
  label->move(left, top);
  label->adjustSize();
  if (*text == '\0') label->resize(3, 13);  // an empty label's own size
  return label;
}

BuiltPage buildPage(QWidget* page, const PageNames& names, Category category, int fromUnitTop) {
  const QString caption =
      QString::fromLatin1(UnitCatalogue::caption(category).data(),
                          static_cast<qsizetype>(UnitCatalogue::caption(category).size()));
  BuiltPage b{};
  b.topFrom = makeLabel(page, name(names.lower, "TopFromLabel"), "From", 3, 21);
  b.topTo = makeLabel(page, name(names.lower, "TopToLabel"), "To", 178, 18);
  b.fromList = new UnitListBox(page);
  b.fromList->setObjectName(name(names.upper, "FromListBox"));
  b.fromList->setGeometry(3, 40, 169, 97);
  b.fromList->setAccessibleName(QStringLiteral("From unit, ") + caption);
  b.toList = new UnitListBox(page);
  b.toList->setObjectName(name(names.upper, "ToListBox"));
  b.toList->setGeometry(178, 40, 169, 97);
  b.toList->setAccessibleName(QStringLiteral("To unit, ") + caption);
  b.from = makeLabel(page, name(names.upper, "FromLabel"), "From", 3, 143);
  b.input = new QLineEdit(page);
  b.input->setObjectName(name(names.upper, "FromEdit"));
  b.input->setGeometry(33, 143, 184, 21);
  b.input->setMaxLength(std::numeric_limits<int>::max());  // no length limit
  b.input->setAccessibleName(QStringLiteral("Value, ") + caption);
  b.to = makeLabel(page, QString::fromLatin1(names.toLabel), "To", 3, 173);
  b.result = new QLineEdit(page);
  b.result->setObjectName(name(names.upper, "ToEdit"));
  b.result->setGeometry(33, 170, 184, 21);
  b.result->setReadOnly(true);
  b.result->setFont(windowFont(11, true));
  b.result->setAccessibleName(QStringLiteral("Result, ") + caption);
  QPalette palette = b.result->palette();
  palette.setColor(QPalette::Base, kMoneyGreen);
  palette.setColor(QPalette::Text, category == Category::Area
                                       ? QColor(Qt::black)
                                       : palette.color(QPalette::WindowText));
  b.result->setPalette(palette);
  b.fromUnit = makeLabel(page, name(names.lower, "FromBottomLabel"), "", 223, fromUnitTop);
  b.toUnit = makeLabel(page, name(names.lower, "ToBottomLabel"), "", 223, 176);
  b.fromUnit->setAccessibleName(QStringLiteral("From unit of the result, ") + caption);
  b.toUnit->setAccessibleName(QStringLiteral("To unit of the result, ") + caption);
  return b;
}

}  // namespace

TmainForm::TmainForm(const FormatSettings& settings, TaboutForm*& about)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      pages_(std::make_unique<MainFormPages>()),
      about_(about) {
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
  const auto addPage = [this](const char* objectName, Category category) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(objectName));
    const std::string_view caption = UnitCatalogue::caption(category);
    PageControl1->addTab(
        page, QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
    return page;
  };
  AreaTabSheet = addPage("AreaTabSheet", Category::Area);
  LengthTabSheet = addPage("LengthTabSheet", Category::Length);
  MassTabSheet = addPage("MassTabSheet", Category::Mass);
  TempTabSheet = addPage("TempTabSheet", Category::Temperature);
  VolumeTabSheet = addPage("VolumeTabSheet", Category::Volume);
  PageControl1->setCurrentWidget(VolumeTabSheet);

  const BuiltPage area =
      buildPage(AreaTabSheet, {"area", "area", "areaToLabel"}, Category::Area, 143);
  const BuiltPage length =
      buildPage(LengthTabSheet, {"length", "length", "lengthToLabel"}, Category::Length, 143);
  const BuiltPage mass =
      buildPage(MassTabSheet, {"mass", "mass", "massToLabel"}, Category::Mass, 143);
  const BuiltPage temp =
      buildPage(TempTabSheet, {"Temp", "temp", "TempToLabel"}, Category::Temperature, 143);
  // Volume's From unit label stands 8 pixels lower than on the other pages.
  const BuiltPage volume =
      buildPage(VolumeTabSheet, {"volume", "volume", "VolumeToLabel"}, Category::Volume, 151);

  areaFromListBox = area.fromList, areaToListBox = area.toList, areaFromEdit = area.input;
  areaToEdit = area.result, areaFromLabel = area.from, areaToLabel = area.to;
  areaTopFromLabel = area.topFrom, areaTopToLabel = area.topTo;
  areaFromBottomLabel = area.fromUnit, areaToBottomLabel = area.toUnit;
  lengthFromListBox = length.fromList, lengthToListBox = length.toList,
  lengthFromEdit = length.input;
  lengthToEdit = length.result, lengthFromLabel = length.from, lengthToLabel = length.to;
  lengthTopFromLabel = length.topFrom, lengthTopToLabel = length.topTo;
  lengthFromBottomLabel = length.fromUnit, lengthToBottomLabel = length.toUnit;
  massFromListBox = mass.fromList, massToListBox = mass.toList, massFromEdit = mass.input;
  massToEdit = mass.result, massFromLabel = mass.from, massToLabel = mass.to;
  massTopFromLabel = mass.topFrom, massTopToLabel = mass.topTo;
  massFromBottomLabel = mass.fromUnit, massToBottomLabel = mass.toUnit;
  TempFromListBox = temp.fromList, TempToListBox = temp.toList, TempFromEdit = temp.input;
  TempToEdit = temp.result, TempFromLabel = temp.from, TempToLabel = temp.to;
  tempTopFromLabel = temp.topFrom, tempTopToLabel = temp.topTo;
  tempFromBottomLabel = temp.fromUnit, tempToBottomLabel = temp.toUnit;
  volumeFromListBox = volume.fromList, volumeToListBox = volume.toList,
  volumeFromEdit = volume.input;
  volumeToEdit = volume.result, volumeFromLabel = volume.from, VolumeToLabel = volume.to;
  volumeTopFromLabel = volume.topFrom, volumeTopToLabel = volume.topTo;
  volumeFromBottomLabel = volume.fromUnit, volumeToBottomLabel = volume.toUnit;

  // Tab order: the tab strip, then each page's controls; Qt skips the hidden
  // pages' controls. Temperature has its lists first, the others their boxes.
  QWidget* previous = PageControl1;
  const auto chain = [&previous](std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets) {
      setTabOrder(previous, widget);
      previous = widget;
    }
  };
  for (const BuiltPage* b : {&area, &length, &mass})
    chain({b->input, b->result, b->fromList, b->toList});
  chain({temp.fromList, temp.toList, temp.input, temp.result});
  chain({volume.input, volume.result, volume.fromList, volume.toList});

  const auto makePage = [&](Category category, const BuiltPage& b) {
    pages_->byCategory[static_cast<std::size_t>(category)] = std::make_unique<MainFormPages::Page>(
        category, PageWidgets{b.fromList, b.toList, b.input, b.result, b.fromUnit, b.toUnit},
        settings);
  };
  makePage(Category::Area, area);
  makePage(Category::Length, length);
  makePage(Category::Mass, mass);
  makePage(Category::Temperature, temp);
  makePage(Category::Volume, volume);
  wireEvents();

  // 2. Fill the pages; the input texts' change events find no selection yet.
  fillPages();

  // 3. Shown at the end of construction, centred on the screen, focus on the tab strip.
  adjustSize();
  placeOnScreen();
  show();
  PageControl1->tabBar()->setFocus();
  // Map the window now rather than after the rest of start-up; input waits
  // for the message loop. Once mapped, a window manager has given the window
  // its frame: centre again on the outer size.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  placeOnScreen();
}

TmainForm::~TmainForm() = default;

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
}

void TmainForm::wireEvents() {
  connect(TempFromListBox, &UnitListBox::userSelected, this, &TmainForm::TempFromListBoxClick);
  connect(TempToListBox, &UnitListBox::userSelected, this, &TmainForm::TempToListBoxClick);
  connect(areaFromListBox, &UnitListBox::userSelected, this, &TmainForm::areaFromListBoxClick);
  connect(areaToListBox, &UnitListBox::userSelected, this, &TmainForm::areaToListBoxClick);
  connect(massFromListBox, &UnitListBox::userSelected, this, &TmainForm::massFromListBoxClick);
  connect(massToListBox, &UnitListBox::userSelected, this, &TmainForm::massToListBoxClick);
  connect(volumeFromListBox, &UnitListBox::userSelected, this, &TmainForm::volumeFromListBoxClick);
  connect(volumeToListBox, &UnitListBox::userSelected, this, &TmainForm::volumeToListBoxClick);
  connect(lengthFromListBox, &UnitListBox::userSelected, this, &TmainForm::lengthFromListBoxClick);
  connect(lengthToListBox, &UnitListBox::userSelected, this, &TmainForm::lengthToListBoxClick);
  connect(areaFromEdit, &QLineEdit::textChanged, this, &TmainForm::areaFromEditChange);
  connect(lengthFromEdit, &QLineEdit::textChanged, this, &TmainForm::lengthFromEditChange);
  connect(massFromEdit, &QLineEdit::textChanged, this, &TmainForm::massFromEditChange);
  connect(TempFromEdit, &QLineEdit::textChanged, this, &TmainForm::TempFromEditChange);
  connect(volumeFromEdit, &QLineEdit::textChanged, this, &TmainForm::volumeFromEditChange);
  connect(exit, &QAction::triggered, this, &TmainForm::exitClick);
  connect(aboutMenuItem, &QAction::triggered, this, &TmainForm::aboutMenuItemClick);
}

void TmainForm::fillPages() {
  struct Fill {
    Category category;
    UnitListBox *fromList, *toList;
    QLineEdit *input, *result;
  };
  // Not the tab order: Temperature first.
  const Fill fills[] = {
      {Category::Temperature, TempFromListBox, TempToListBox, TempFromEdit, TempToEdit},
      {Category::Area, areaFromListBox, areaToListBox, areaFromEdit, nullptr},
      {Category::Length, lengthFromListBox, lengthToListBox, lengthFromEdit, nullptr},
      {Category::Mass, massFromListBox, massToListBox, massFromEdit, nullptr},
      {Category::Volume, volumeFromListBox, volumeToListBox, volumeFromEdit, nullptr},
  };
  for (const Fill& f : fills) {
    for (UnitListBox* list : {f.fromList, f.toList}) {
      for (int i = 0; i < UnitCatalogue::unitCount(f.category); ++i) {
        const std::string_view unit = UnitCatalogue::unitName(f.category, i);
        auto* item = new QListWidgetItem(
            QString::fromLatin1(unit.data(), static_cast<qsizetype>(unit.size())), list);
        item->setSizeHint(QSize(0, 13));  // item height 13
      }
    }
    f.input->setText(QStringLiteral("1"));
    if (f.result != nullptr) f.result->setText(QStringLiteral("1"));
    f.fromList->setCurrentRow(0);
    f.toList->setCurrentRow(0);
  }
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
  if (frameGeometry().topLeft() != topLeft) move(topLeft);  // move() places the frame
}

void TmainForm::TempFromListBoxClick() {
  runGuarded([this] { (*pages_)[Category::Temperature].fromListBoxClick(); });
}
void TmainForm::TempToListBoxClick() {
  runGuarded([this] { (*pages_)[Category::Temperature].toListBoxClick(); });
}
void TmainForm::areaFromListBoxClick() {
  runGuarded([this] { (*pages_)[Category::Area].fromListBoxClick(); });
}
void TmainForm::areaToListBoxClick() {
  runGuarded([this] { (*pages_)[Category::Area].toListBoxClick(); });
}
void TmainForm::massFromListBoxClick() {
  runGuarded([this] { (*pages_)[Category::Mass].fromListBoxClick(); });
}
void TmainForm::massToListBoxClick() {
  runGuarded([this] { (*pages_)[Category::Mass].toListBoxClick(); });
}
void TmainForm::volumeFromListBoxClick() {
  runGuarded([this] { (*pages_)[Category::Volume].fromListBoxClick(); });
}
void TmainForm::volumeToListBoxClick() {
  runGuarded([this] { (*pages_)[Category::Volume].toListBoxClick(); });
}
void TmainForm::lengthFromListBoxClick() {
  runGuarded([this] { (*pages_)[Category::Length].fromListBoxClick(); });
}
void TmainForm::lengthToListBoxClick() {
  runGuarded([this] { (*pages_)[Category::Length].toListBoxClick(); });
}
void TmainForm::areaFromEditChange() {
  runGuarded([this] { (*pages_)[Category::Area].fromEditChange(); });
}
void TmainForm::lengthFromEditChange() {
  runGuarded([this] { (*pages_)[Category::Length].fromEditChange(); });
}
void TmainForm::massFromEditChange() {
  runGuarded([this] { (*pages_)[Category::Mass].fromEditChange(); });
}
void TmainForm::TempFromEditChange() {
  runGuarded([this] { (*pages_)[Category::Temperature].fromEditChange(); });
}
void TmainForm::volumeFromEditChange() {
  runGuarded([this] { (*pages_)[Category::Volume].fromEditChange(); });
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
