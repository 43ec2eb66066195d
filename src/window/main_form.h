// The main window on Qt: five conversion pages and a menu, built from the
// window's description. What the window does lives in MainFormHandlers; this
// class makes the widgets, connects their events and gives the two hooks.
// Its controls are known by their description names (findChild).
#pragma once

#include <QMainWindow>
#include <memory>
#include <utility>
#include <vector>

#include "behaviour/main_form_handlers.h"
#include "window/locale_format.h"

class QStyle;
class QTabWidget;

namespace velunor {

class TaboutForm;
struct MainFormViews;

class TmainForm : public QMainWindow, public MainFormHandlers {
  Q_OBJECT

 public:
  TmainForm();
  ~TmainForm() override;

  // The dialog Help > About shows; until it is set, the command does nothing.
  void setAboutDialog(TaboutForm* about) { about_ = about; }
  // The decimal separator in force, the locale's unless pinned.
  LocaleFormat& localeFormat() { return localeFormat_; }

 protected:
  // Ctrl+Tab and its kin turn the pages from any control of the window.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void quit() override;
  void showAboutDialog() override;

 private:
  void buildMenu(QStyle* style);
  // The File menu open, its first command highlighted.
  void openFirstMenu();
  // A page's controls, connected, with its view; its tab stops and their
  // order, to be chained once every page is built.
  using TabStops = std::vector<std::pair<int, QWidget*>>;
  TabStops buildPage(Category category);
  void waitForFirstFrame();
  void placeOnScreen();
  void centreOnceFramed();

  LocaleFormat localeFormat_;  // before the pages, which read it
  QTabWidget* PageControl1 = nullptr;
  std::unique_ptr<MainFormViews> views_;
  TaboutForm* about_ = nullptr;
};

extern TmainForm* mainForm;

}  // namespace velunor
