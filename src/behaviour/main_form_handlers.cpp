/*
 * Routes the main window's events to the page routines and puts the pages into their first state.
 * Each handler method wraps a category and an event, or a menu command, in a form::Handler and
 * passes it to run(), which dispatches it inside the error guard. Page events go on through
 * onPage() to the page's ConversionPage. addPage() has to come before a page is filled or gets an
 * event, since both look it up in pages_ and throw std::logic_error where it is absent.
 */
#include "behaviour/main_form_handlers.h"

#include <stdexcept>
#include <string>

#include "core/unit_catalogue.h"
#include "form/main_form_description.h"
#include "page/conversion_page.h"

namespace velunor {

// Keeps a page's view beside the routine built over that same view: fillPage() writes through the
// view, onPage() calls the routine.
struct MainFormHandlers::Page {
  Page(Category category, PageControlsView& controls, const FormatSettings& settings)
      : view(controls), routine(category, controls, settings) {}
  PageControlsView& view;
  ConversionPage routine;
};

MainFormHandlers::MainFormHandlers(ErrorReport& errorReport) : errorReport_(errorReport) {}

// Defaulted here and not in the header, because destroying pages_ needs the complete Page.
MainFormHandlers::~MainFormHandlers() = default;

void MainFormHandlers::addPage(Category category, PageControlsView& view,
                               const FormatSettings& settings) {
  // The category's number is the index, unchecked, so it has to stay below the array's 5. A second
  // call for the same category destroys the earlier Page, and references to it dangle.
  pages_[static_cast<std::size_t>(category)] = std::make_unique<Page>(category, view, settings);
}

MainFormHandlers::Page& MainFormHandlers::page(Category category) {
  const std::unique_ptr<Page>& found = pages_[static_cast<std::size_t>(category)];
  if (found == nullptr) throw std::logic_error("a page event before its page is built");
  return *found;
}

void MainFormHandlers::fillPages() {
  for (const Category category : form::kFillOrder) fillPage(category);
}

void MainFormHandlers::fillFirstPage() {
  fillPage(form::kFirstPage);
}

void MainFormHandlers::fillOtherPages() {
  for (const Category category : form::kFillOrder) {
    // fillFirstPage() fills this one; filling it again would append its units a second time.
    if (category != form::kFirstPage) fillPage(category);
  }
}

void MainFormHandlers::fillPage(Category category) {
  PageControlsView& view = page(category).view;
  for (int i = 0; i < UnitCatalogue::unitCount(category); ++i)
    view.appendUnit(std::string(UnitCatalogue::unitName(category, i)));
  view.setInputText(form::kFirstInput);
  if (const auto result = form::firstResult(category)) view.setResultText(*result);
  // Comes last because the units have to be in the lists first. It raises no event, so no
  // conversion runs and the result text set above stays.
  view.selectInBothLists(form::kFirstSelection);
}

void MainFormHandlers::run(const form::Handler& handler) noexcept {
  using Kind = form::Handler::Kind;
  // The page lookup happens inside the guard too, so an event before addPage() ends in the error
  // report, whereas fillPage() throws to its own caller.
  runGuarded(errorReport_, [this, &handler] {
    switch (handler.kind) {
      case Kind::Page:
        onPage(handler.category, handler.event);
        break;
      case Kind::Exit:
        quit();
        break;
      case Kind::About:
        showAboutDialog();
        break;
      case Kind::None:
      case Kind::AboutClose:  // the About dialog's own
        break;
    }
  });
}

void MainFormHandlers::onPage(Category category, form::PageEvent event) {
  ConversionPage& routine = page(category).routine;
  switch (event) {
    case form::PageEvent::FromListBoxClick:
      routine.fromListBoxClick();
      break;
    case form::PageEvent::ToListBoxClick:
      routine.toListBoxClick();
      break;
    case form::PageEvent::FromEditChange:
      routine.fromEditChange();
      break;
  }
}

namespace {
using form::Handler;
using form::PageEvent;
// The Handler made here is a temporary that lives until run() returns, so run() can hold it by
// reference.
constexpr Handler fromClick(Category category) {
  return Handler::page(category, PageEvent::FromListBoxClick);
}
constexpr Handler toClick(Category category) {
  return Handler::page(category, PageEvent::ToListBoxClick);
}
constexpr Handler inputChange(Category category) {
  return Handler::page(category, PageEvent::FromEditChange);
}
}  // namespace

// clang-format off
void MainFormHandlers::TempFromListBoxClick()   { run(fromClick(Category::Temperature)); }
void MainFormHandlers::TempToListBoxClick()     { run(toClick(Category::Temperature)); }
void MainFormHandlers::TempFromEditChange()     { run(inputChange(Category::Temperature)); }
void MainFormHandlers::areaFromListBoxClick()   { run(fromClick(Category::Area)); }
void MainFormHandlers::areaToListBoxClick()     { run(toClick(Category::Area)); }
void MainFormHandlers::areaFromEditChange()     { run(inputChange(Category::Area)); }
void MainFormHandlers::lengthFromListBoxClick() { run(fromClick(Category::Length)); }
void MainFormHandlers::lengthToListBoxClick()   { run(toClick(Category::Length)); }
void MainFormHandlers::lengthFromEditChange()   { run(inputChange(Category::Length)); }
void MainFormHandlers::massFromListBoxClick()   { run(fromClick(Category::Mass)); }
void MainFormHandlers::massToListBoxClick()     { run(toClick(Category::Mass)); }
void MainFormHandlers::massFromEditChange()     { run(inputChange(Category::Mass)); }
void MainFormHandlers::volumeFromListBoxClick() { run(fromClick(Category::Volume)); }
void MainFormHandlers::volumeToListBoxClick()   { run(toClick(Category::Volume)); }
void MainFormHandlers::volumeFromEditChange()   { run(inputChange(Category::Volume)); }
void MainFormHandlers::exitClick()              { run(Handler::command(Handler::Kind::Exit)); }
void MainFormHandlers::aboutMenuItemClick()     { run(Handler::command(Handler::Kind::About)); }
// clang-format on

}  // namespace velunor
