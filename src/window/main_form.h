// The main window: five conversion pages and a menu, built from the window's
// description. Its handlers only forward to each page's ConversionPage; the
// widgets hold all the state.
#pragma once

#include <QMainWindow>
#include <memory>

#include "core/category.h"
#include "window/locale_format.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTabWidget;

namespace velunor {

class LongLineEdit;
class UnitListBox;
class TaboutForm;
class ConversionPage;
struct MainFormPages;

class TmainForm : public QMainWindow {
  Q_OBJECT

 public:
  TmainForm();
  ~TmainForm() override;

  // The dialog Help > About shows; until it is set, the command does nothing.
  void setAboutDialog(TaboutForm* about) { about_ = about; }
  // The decimal separator in force, the locale's unless pinned.
  LocaleFormat& localeFormat() { return localeFormat_; }

  QTabWidget* PageControl1;
  QWidget* AreaTabSheet;
  QWidget* LengthTabSheet;
  QWidget* MassTabSheet;
  QWidget* TempTabSheet;
  QWidget* VolumeTabSheet;

  UnitListBox *TempFromListBox, *TempToListBox;
  QLabel *TempFromLabel, *TempToLabel;
  LongLineEdit* TempFromEdit;
  QLineEdit* TempToEdit;
  QLabel* areaFromLabel;
  LongLineEdit* areaFromEdit;
  QLabel* areaToLabel;
  QLineEdit* areaToEdit;
  UnitListBox *areaFromListBox, *areaToListBox;
  QLabel* massFromLabel;
  LongLineEdit* massFromEdit;
  QLineEdit* massToEdit;
  QLabel* massToLabel;
  UnitListBox *massFromListBox, *massToListBox;
  QLabel* volumeFromLabel;
  LongLineEdit* volumeFromEdit;
  QLabel* VolumeToLabel;
  QLineEdit* volumeToEdit;
  UnitListBox *volumeFromListBox, *volumeToListBox;
  QLabel* lengthFromLabel;
  LongLineEdit* lengthFromEdit;
  QLabel* lengthToLabel;
  QLineEdit* lengthToEdit;
  UnitListBox *lengthFromListBox, *lengthToListBox;

  QMenuBar* MainMenu1;
  QMenu* fileMenuItem;
  QAction* exit;
  QMenu* helpMenuItem;
  QAction* aboutMenuItem;

  QLabel *areaTopFromLabel, *areaTopToLabel;
  QLabel *lengthTopToLabel, *lengthTopFromLabel;
  QLabel *massTopFromLabel, *massTopToLabel;
  QLabel *tempTopFromLabel, *tempTopToLabel;
  QLabel *volumeTopFromLabel, *volumeTopToLabel;

  QLabel *tempFromBottomLabel, *tempToBottomLabel;
  QLabel *areaFromBottomLabel, *areaToBottomLabel;
  QLabel *massFromBottomLabel, *massToBottomLabel;
  QLabel *volumeFromBottomLabel, *volumeToBottomLabel;
  QLabel *lengthFromBottomLabel, *lengthToBottomLabel;

 public slots:
  void TempFromListBoxClick();
  void TempToListBoxClick();
  void areaFromListBoxClick();
  void areaToListBoxClick();
  void massFromListBoxClick();
  void massToListBoxClick();
  void volumeFromListBoxClick();
  void volumeToListBoxClick();
  void lengthFromListBoxClick();
  void lengthToListBoxClick();
  void areaFromEditChange();
  void lengthFromEditChange();
  void massFromEditChange();
  void TempFromEditChange();
  void volumeFromEditChange();
  void exitClick();
  void aboutMenuItemClick();

 private:
  void buildMenu();
  void buildPages();
  void bindMembers();
  void fillPages();
  void placeOnScreen();
  void centreOnceFramed();
  // Runs one page's event in the guard that hands failures to the error report.
  void onPage(Category category, void (ConversionPage::*pageEvent)());

  LocaleFormat localeFormat_;  // before the pages, which read it
  std::unique_ptr<MainFormPages> pages_;
  TaboutForm* about_ = nullptr;
};

extern TmainForm* mainForm;

}  // namespace velunor
