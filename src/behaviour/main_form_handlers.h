// What the main window does, whatever toolkit draws it: the five pages and
// their page routines, the handlers of their events and of the menu, the
// guard each handler runs in, and the first state. A toolkit's window
// derives from it, builds its controls from the description, hands each page
// its view, connects every event to run() and gives the two hooks below.
#pragma once

#include <array>
#include <memory>

#include "behaviour/error_report.h"
#include "behaviour/page_controls_view.h"
#include "core/category.h"
#include "form/form_types.h"
#include "page/format_settings.h"

namespace velunor {

class ConversionPage;

class MainFormHandlers {
 public:
  MainFormHandlers(const MainFormHandlers&) = delete;
  MainFormHandlers& operator=(const MainFormHandlers&) = delete;

  // Runs what the description names for an event, in the guard that hands a
  // failure to the error report.
  void run(const form::Handler& handler) noexcept;

  // The handlers, each run() of its own.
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

 protected:
  // The error report outlives the window.
  explicit MainFormHandlers(ErrorReport& errorReport);
  virtual ~MainFormHandlers();

  // The page routine of `category` over `view`, once for each page while the
  // window is built; the view lives as long as the window, and `settings`,
  // read at every page event, too.
  void addPage(Category category, PageControlsView& view, const FormatSettings& settings);
  // The first state: the pages filled in the description's order, each the
  // same way: both lists get the category's units in catalogue order, the
  // input box its first text (its change event finds no selection yet), the
  // result box a first result where there is one, then both lists select
  // their first unit.
  void fillPages();
  // The same first state in two steps, for a window that shows its first
  // page before it builds the others: the page showing first, then the
  // others in the description's order. Each page's state is the same; only
  // the showing page comes first.
  void fillFirstPage();
  void fillOtherPages();

  ErrorReport& errorReport() { return errorReport_; }

  // File > Exit: ends the message loop.
  virtual void quit() = 0;
  // Help > About: shows the About dialog modally, where there is one.
  virtual void showAboutDialog() = 0;

 private:
  struct Page;
  Page& page(Category category);
  void onPage(Category category, form::PageEvent event);
  void fillPage(Category category);

  ErrorReport& errorReport_;
  std::array<std::unique_ptr<Page>, 5> pages_;  // in category order
};

}  // namespace velunor
