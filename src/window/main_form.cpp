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
#include <map>
#include <string>
#include <vector>

#include "core/unit_catalogue.h"
#include "form/main_form_description.h"
#include "page/conversion_page.h"
#include "window/about_form.h"
#include "window/compact_tab_style.h"
#include "window/error_report.h"
#include "window/form_builder.h"
#include "lineedit/long_line_edit.h"
#include "window/program_icon.h"
#include "window/unit_list_box.h"
#include "window/widget_page_view.h"

namespace velunor {

TmainForm* mainForm = nullptr;

// One view and one page routine per tab page.
struct MainFormPages {
  struct Page {
    Page(Category category, const PageControls& widgets, const FormatSettings& settings)
        : controls(widgets), view(widgets), page(category, view, settings) {}
    PageControls controls;
    WidgetPageView view;
    ConversionPage page;
  };
  // In category order: Area, Length, Mass, Temperature, Volume.
  std::array<std::unique_ptr<Page>, 5> byCategory;
  ConversionPage& operator[](Category category) { return at(category).page; }
  const PageControls& controls(Category category) { return at(category).controls; }
  Page& at(Category category) { return *byCategory[static_cast<std::size_t>(category)]; }
};

namespace {

QString qName(const form::Control& control) {
  return toQString(control.name);
}

// The tab strip: six pixels either side of a caption, so that all five fit
// without scroll buttons.
void buildPageControl(QTabWidget* pageControl, const form::Control& control) {
  pageControl->setObjectName(qName(control));
  const form::Bounds& b = control.bounds;
  pageControl->setGeometry(b.left, b.top, b.width, b.height);
  auto* tabStyle = new CompactTabStyle;
  tabStyle->setParent(pageControl->tabBar());  // lives as long as the tab strip
  pageControl->tabBar()->setStyle(tabStyle);
  pageControl->tabBar()->setElideMode(Qt::ElideNone);
  pageControl->tabBar()->setUsesScrollButtons(false);
}

}  // namespace

TmainForm::TmainForm()
    : QMainWindow(nullptr, formWindowFlags(form::mainFormSettings())),
      pages_(std::make_unique<MainFormPages>()) {
  // 1. The window, its menu and its controls, all empty.
  const form::FormSettings settings = form::mainFormSettings();
  applyFormSettings(*this, settings);
  setWindowIcon(programIcon());
  auto* client = new QWidget(this);
  client->setFixedSize(settings.clientWidth, settings.clientHeight);
  setCentralWidget(client);
  buildMenu();
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // the user cannot resize it
  PageControl1 = new QTabWidget(client);
  buildPageControl(PageControl1, form::pageControl1());
  buildPages();
  bindMembers();
  PageControl1->setCurrentWidget(findChild<QWidget*>(qName(form::tabSheet(form::kFirstPage))));

  // 2. The pages filled: the input texts' change events find no selection yet.
  fillPages();

  // 3. Shown at the end of construction, centred on the screen, the focus on
  //    the page control's tab strip.
  adjustSize();
  placeOnScreen();
  if (settings.visible) show();
  if (form::firstFocus() == form::pageControl1().name) PageControl1->tabBar()->setFocus();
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

void TmainForm::buildMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QString::fromLatin1(form::kMainMenuName));
  std::map<std::string, QMenu*> menus;
  for (const form::MenuItem& item : form::mainMenu()) {
    QObject* made = nullptr;
    if (item.parent == form::kMainMenuName) {
      QMenu* menu = MainMenu1->addMenu(toQString(item.caption));
      menus[item.name] = menu;
      made = menu;
    } else {
      QAction* action = menus.at(item.parent)->addAction(toQString(item.caption));
      if (!item.onClick.empty()) connectHandler(action, "triggered()", this, item.onClick);
      made = action;
    }
    made->setObjectName(toQString(item.name));
  }
}

void TmainForm::buildPages() {
  QWidget* previous = PageControl1;  // the tab strip, then each page's tab stops
  for (const Category category : form::kPageOrder) {
    // 1. The sheet and its controls, known by their names.
    const form::Control sheetControl = form::tabSheet(category);
    auto* sheet = new QWidget;
    sheet->setObjectName(qName(sheetControl));
    PageControl1->addTab(sheet, toQString(sheetControl.text));
    std::map<form::PageRole, QWidget*> made;
    std::vector<std::pair<int, QWidget*>> stops;
    for (const form::PageRole role : form::kPageRoles) {
      const form::Control control = form::pageControl(category, role);
      QWidget* widget = buildControl(control, sheet);
      made[role] = widget;
      stops.emplace_back(control.tabOrder, widget);
      if (!control.onClick.empty()) connectHandler(widget, "userSelected()", this, control.onClick);
      if (!control.onChange.empty())
        connectHandler(widget, "textChanged(QString)", this, control.onChange);
    }
    // 2. Its tab stops after the previous page's: Qt skips the hidden pages'.
    previous = chainTabOrder(previous, stops);

    // 3. The page routine over the page's controls.
    using R = form::PageRole;
    const auto as = [&made](R role) { return made.at(role); };
    const PageControls controls{qobject_cast<QLabel*>(as(R::TopFromLabel)),
                                qobject_cast<QLabel*>(as(R::TopToLabel)),
                                qobject_cast<UnitListBox*>(as(R::FromListBox)),
                                qobject_cast<UnitListBox*>(as(R::ToListBox)),
                                qobject_cast<QLabel*>(as(R::FromLabel)),
                                qobject_cast<LongLineEdit*>(as(R::FromEdit)),
                                qobject_cast<QLabel*>(as(R::ToLabel)),
                                qobject_cast<QLineEdit*>(as(R::ToEdit)),
                                qobject_cast<QLabel*>(as(R::FromBottomLabel)),
                                qobject_cast<QLabel*>(as(R::ToBottomLabel))};
    pages_->byCategory[static_cast<std::size_t>(category)] =
        std::make_unique<MainFormPages::Page>(category, controls, localeFormat_.settings());
  }
}

void TmainForm::bindMembers() {
  VELUNOR_BIND(AreaTabSheet);
  VELUNOR_BIND(LengthTabSheet);
  VELUNOR_BIND(MassTabSheet);
  VELUNOR_BIND(TempTabSheet);
  VELUNOR_BIND(VolumeTabSheet);
  VELUNOR_BIND(TempFromListBox);
  VELUNOR_BIND(TempToListBox);
  VELUNOR_BIND(TempFromLabel);
  VELUNOR_BIND(TempToLabel);
  VELUNOR_BIND(TempFromEdit);
  VELUNOR_BIND(TempToEdit);
  VELUNOR_BIND(areaFromLabel);
  VELUNOR_BIND(areaFromEdit);
  VELUNOR_BIND(areaToLabel);
  VELUNOR_BIND(areaToEdit);
  VELUNOR_BIND(areaFromListBox);
  VELUNOR_BIND(areaToListBox);
  VELUNOR_BIND(massFromLabel);
  VELUNOR_BIND(massFromEdit);
  VELUNOR_BIND(massToEdit);
  VELUNOR_BIND(massToLabel);
  VELUNOR_BIND(massFromListBox);
  VELUNOR_BIND(massToListBox);
  VELUNOR_BIND(volumeFromLabel);
  VELUNOR_BIND(volumeFromEdit);
  VELUNOR_BIND(VolumeToLabel);
  VELUNOR_BIND(volumeToEdit);
  VELUNOR_BIND(volumeFromListBox);
  VELUNOR_BIND(volumeToListBox);
  VELUNOR_BIND(lengthFromLabel);
  VELUNOR_BIND(lengthFromEdit);
  VELUNOR_BIND(lengthToLabel);
  VELUNOR_BIND(lengthToEdit);
  VELUNOR_BIND(lengthFromListBox);
  VELUNOR_BIND(lengthToListBox);
  VELUNOR_BIND(fileMenuItem);
  VELUNOR_BIND(exit);
  VELUNOR_BIND(helpMenuItem);
  VELUNOR_BIND(aboutMenuItem);
  VELUNOR_BIND(areaTopFromLabel);
  VELUNOR_BIND(areaTopToLabel);
  VELUNOR_BIND(lengthTopToLabel);
  VELUNOR_BIND(lengthTopFromLabel);
  VELUNOR_BIND(massTopFromLabel);
  VELUNOR_BIND(massTopToLabel);
  VELUNOR_BIND(tempTopFromLabel);
  VELUNOR_BIND(tempTopToLabel);
  VELUNOR_BIND(volumeTopFromLabel);
  VELUNOR_BIND(volumeTopToLabel);
  VELUNOR_BIND(tempFromBottomLabel);
  VELUNOR_BIND(tempToBottomLabel);
  VELUNOR_BIND(areaFromBottomLabel);
  VELUNOR_BIND(areaToBottomLabel);
  VELUNOR_BIND(massFromBottomLabel);
  VELUNOR_BIND(massToBottomLabel);
  VELUNOR_BIND(volumeFromBottomLabel);
  VELUNOR_BIND(volumeToBottomLabel);
  VELUNOR_BIND(lengthFromBottomLabel);
  VELUNOR_BIND(lengthToBottomLabel);
}

void TmainForm::fillPages() {
  for (const Category category : form::kFillOrder) {
    const PageControls& c = pages_->controls(category);
    for (UnitListBox* list : {c.fromList, c.toList}) {
      for (int i = 0; i < UnitCatalogue::unitCount(category); ++i) {
        const std::string_view name = UnitCatalogue::unitName(category, i);
        list->appendItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
      }
    }
    c.input->setText(QString::fromLatin1(form::kFirstInput));
    if (const auto result = form::firstResult(category)) c.result->setText(toQString(*result));
    c.fromList->setCurrentRow(form::kFirstSelection);
    c.toList->setCurrentRow(form::kFirstSelection);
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
