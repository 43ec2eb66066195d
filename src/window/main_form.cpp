#include "window/main_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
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
#include <optional>
#include <string>
#include <vector>

#include "behaviour/page_keys.h"
#include "behaviour/placement.h"
#include "form/main_form_description.h"
#include "lineedit/long_line_edit.h"
#include "window/about_form.h"
#include "window/error_report.h"
#include "window/focus_ring.h"
#include "window/form_builder.h"
#include "window/program_icon.h"
#include "window/unit_list_box.h"
#include "window/widget_page_view.h"
#include "window/window_fonts.h"
#include "window/window_style.h"

namespace velunor {

TmainForm* mainForm = nullptr;

// One view per tab page, in category order.
struct MainFormViews {
  std::array<std::unique_ptr<WidgetPageView>, 5> byCategory;
};

namespace {

// The tab strip in the window's style: six pixels either side of a caption,
// so that all five fit without scroll buttons, and the focus shown on its tab.
void buildPageControl(QTabWidget* pageControl, const form::Control& control, QStyle* style) {
  pageControl->setObjectName(toQString(control.name));
  // The strip takes the focus for the page control (its focus proxy).
  setDescribedKind(*pageControl, control.kind);
  setDescribedKind(*pageControl->tabBar(), control.kind);
  const form::Bounds& b = control.bounds;
  pageControl->setGeometry(b.left, b.top, b.width, b.height);
  pageControl->tabBar()->setStyle(style);
  pageControl->tabBar()->setElideMode(Qt::ElideNone);
  pageControl->tabBar()->setUsesScrollButtons(false);
}

}  // namespace

TmainForm::TmainForm()
    : QMainWindow(nullptr, formWindowFlags(form::mainFormSettings())),
      MainFormHandlers(qtErrorReport()),
      views_(std::make_unique<MainFormViews>()) {
  // 1. The window, its menu, the page control with its five tabs and the
  //    page showing first with its controls, all empty.
  const form::FormSettings settings = form::mainFormSettings();
  applyFormSettings(*this, settings);
  auto* client = new QWidget(this);
  client->setFixedSize(settings.clientWidth, settings.clientHeight);
  setCentralWidget(client);
  auto* style = new WindowStyle;
  style->setParent(this);  // lives as long as the tab strip and the menu bar
  buildMenu(style);
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // the user cannot resize it
  std::optional<LayoutFontScope> layoutFont(std::in_place, font());
  PageControl1 = new QTabWidget(client);
  buildPageControl(PageControl1, form::pageControl1(), style);
  for (const Category category : form::kPageOrder) {
    const form::Control sheetControl = form::tabSheet(category);
    auto* sheet = new QWidget;
    sheet->setObjectName(toQString(sheetControl.name));
    PageControl1->addTab(sheet, toQString(sheetControl.text));
  }
  std::array<TabStops, 5> tabStops;  // each page's, in category order
  const auto stopsOf = [&tabStops](Category c) -> TabStops& {
    return tabStops[static_cast<std::size_t>(c)];
  };
  // 2. The page that shows first, built and filled: its input text's change
  //    event finds no selection yet.
  const Category first = buildOrder().front();
  stopsOf(first) = buildPage(first);
  PageControl1->setCurrentWidget(findChild<QWidget*>(toQString(form::tabSheet(first).name)));
  layoutFont.reset();

  // 3. Shown at the end of construction, centred on the screen, the focus on
  //    the page control's tab strip, and drawn.
  adjustSize();
  placeOnScreen();
  if (settings.visible) show();
  if (form::firstFocus() == form::pageControl1().name) PageControl1->tabBar()->setFocus();
  waitForFirstFrame();

  // 4. The icon handed to the window system (the first frame does not show
  //    it), and the other pages, built and filled in their order while the
  //    user sees the first and before any input is taken; then the tab stops
  //    of all five in tab order; the ring that follows the focus from the
  //    tab strip into the pages (the strip rings its own tab).
  setWindowIcon(programIcon());
  layoutFont.emplace(font());
  for (const Category category : buildOrder()) {
    if (category != first) stopsOf(category) = buildPage(category);
  }
  layoutFont.reset();
  QWidget* previous = PageControl1;  // the tab strip, then each page's tab stops
  for (const Category category : form::kPageOrder) {
    previous = chainTabOrder(previous, stopsOf(category)).last;
  }
  new FocusRing(*this);
  centreOnceFramed();
  // The page keys seen before the control with the focus takes them.
  qApp->installEventFilter(this);
}

void TmainForm::waitForFirstFrame() {
  // Qt draws a window as soon as the platform exposes it. Input waits in the
  // queue meanwhile. A window that is not exposed at once (one the window
  // manager starts minimised) is waited for a moment at most; a timer's
  // event ends each wait.
  constexpr int kLongestWaitMs = 1000;
  QWindow* window = windowHandle();
  if (window == nullptr || !isVisible()) return;
  QElapsedTimer waited;
  waited.start();
  QTimer wake;
  wake.start(50);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  while (!window->isExposed() && waited.elapsed() < kLongestWaitMs) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
  }
}

bool TmainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this)
    return QMainWindow::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers held = key->modifiers();
  // F10 opens the menu bar's first menu, as on the desktops; Esc closes it.
  if (key->key() == Qt::Key_F10 && (held & ~Qt::KeypadModifier) == Qt::NoModifier) {
    openFirstMenu();
    return true;
  }
  KeyModifiers modifiers{(held & Qt::ControlModifier) != 0, (held & Qt::ShiftModifier) != 0,
                         (held & Qt::AltModifier) != 0};
  PageKey pageKey = PageKey::Other;
  switch (key->key()) {
    case Qt::Key_Tab:
      pageKey = PageKey::Tab;
      break;
    case Qt::Key_Backtab:  // Shift+Tab as Qt reports it
      pageKey = PageKey::Tab;
      modifiers.shift = true;
      break;
    case Qt::Key_PageDown:
      pageKey = PageKey::PageDown;
      break;
    case Qt::Key_PageUp:
      pageKey = PageKey::PageUp;
      break;
    default:
      break;
  }
  const std::optional<int> next =
      pageAfterKey(pageKey, modifiers, PageControl1->currentIndex(), PageControl1->count());
  if (!next) return QMainWindow::eventFilter(watched, event);
  // The focus stays on the tab strip; from a control of the page it goes
  // into the page shown, as the page control moves it.
  PageControl1->setCurrentIndex(*next);
  return true;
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

void TmainForm::buildMenu(QStyle* style) {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QString::fromLatin1(form::kMainMenuName));
  bar->setStyle(style);  // the item the keyboard is on shown after Alt
  std::map<std::string, QMenu*> menus;
  for (const form::MenuItem& item : form::mainMenu()) {
    QObject* made = nullptr;
    if (item.parent == form::kMainMenuName) {
      QMenu* menu = bar->addMenu(toQString(item.caption));
      menus[item.name] = menu;
      made = menu;
    } else {
      QAction* action = menus.at(item.parent)->addAction(toQString(item.caption));
      if (!item.onClick.empty())
        connect(action, &QAction::triggered, this, [this, h = item.onClick] { runCommand(h); });
      made = action;
    }
    made->setObjectName(toQString(item.name));
  }
}

TmainForm::TabStops TmainForm::buildPage(Category category) {
  // 1. The sheet's controls, known by their names, each event connected
  //    straight to the page event its description names.
  auto* sheet = findChild<QWidget*>(toQString(form::tabSheet(category).name));
  std::map<form::PageRole, QWidget*> made;
  TabStops stops;
  for (const auto& [role, control] : form::pageControlsWithRoles(category)) {
    QWidget* widget = buildControl(control, sheet);
    made[role] = widget;
    stops.emplace_back(control.tabOrder, widget);
    if (auto* list = qobject_cast<UnitListBox*>(widget); list && !control.onClick.empty()) {
      connect(list, &UnitListBox::userSelected, this,
              [this, h = pageEventHandler(control.onClick)] { (this->*h)(); });
    }
    if (auto* edit = qobject_cast<LongLineEdit*>(widget); edit && !control.onChange.empty()) {
      connect(edit, &LongLineEdit::textChanged, this,
              [this, h = pageEventHandler(control.onChange)] { (this->*h)(); });
    }
  }

  // 2. The page routine over the page's controls, and its first state.
  using R = form::PageRole;
  const PageControls controls{qobject_cast<UnitListBox*>(made.at(R::FromListBox)),
                              qobject_cast<UnitListBox*>(made.at(R::ToListBox)),
                              qobject_cast<LongLineEdit*>(made.at(R::FromEdit)),
                              qobject_cast<QLineEdit*>(made.at(R::ToEdit)),
                              qobject_cast<QLabel*>(made.at(R::FromBottomLabel)),
                              qobject_cast<QLabel*>(made.at(R::ToBottomLabel))};
  auto& view = views_->byCategory[static_cast<std::size_t>(category)];
  view = std::make_unique<WidgetPageView>(controls);
  pageBuilt(category, *view, localeFormat_.settings());
  return stops;
}

void TmainForm::openFirstMenu() {
  QMenuBar* bar = menuBar();
  const QList<QAction*> menus = bar->actions();
  if (menus.isEmpty() || menus.first()->menu() == nullptr) return;
  bar->setActiveAction(menus.first());
  const QList<QAction*> commands = menus.first()->menu()->actions();
  if (!commands.isEmpty()) menus.first()->menu()->setActiveAction(commands.first());
}

void TmainForm::placeOnScreen() {
  // The outer frame centred on the primary screen, kept on the desktop.
  // Before the window is mapped its frame is not known and counts as none.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect desktop = screen->availableGeometry();
  const QSize outer = frameGeometry().size();
  const ScreenPoint at = centredOnScreen(
      outer.width(), outer.height(), screen->geometry().width(), screen->geometry().height(),
      {desktop.left(), desktop.top(), desktop.width(), desktop.height()});
  const QPoint topLeft(at.x, at.y);
  if (frameGeometry().topLeft() == topLeft) return;
  // The frame itself is placed: every platform agrees on that for a window's
  // frame position, not on what move() places.
  if (QWindow* window = windowHandle()) {
    window->setFramePosition(topLeft);
  } else {
    move(topLeft);
  }
}

void TmainForm::quit() {
  QCoreApplication::quit();
}

void TmainForm::showAboutDialog() {
  if (about_ != nullptr) about_->ShowModal(*this);
}

}  // namespace velunor
