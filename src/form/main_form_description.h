// The main window as data: its settings, its menu, the page control, the
// layout every tab page shares and how the pages differ, and what the window
// holds and where the focus is when it first shows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/category.h"
#include "form/form_types.h"

namespace velunor::form {

// The program's title: the application's name and the error report's caption.
inline constexpr const char* kApplicationTitle = "Velunor";

// The ten controls of a tab page, in the order the layout lists them.
enum class PageRole {
  TopFromLabel,     // "From" above the From list
  TopToLabel,       // "To" above the To list
  FromListBox,      //
  ToListBox,        //
  FromLabel,        // "From" before the input box
  FromEdit,         // the input box
  ToLabel,          // "To" before the result box
  ToEdit,           // the result box
  FromBottomLabel,  // the From unit label
  ToBottomLabel,    // the To unit label
};
inline constexpr std::array<PageRole, 10> kPageRoles{
    PageRole::TopFromLabel,    PageRole::TopToLabel,   PageRole::FromListBox, PageRole::ToListBox,
    PageRole::FromLabel,       PageRole::FromEdit,     PageRole::ToLabel,     PageRole::ToEdit,
    PageRole::FromBottomLabel, PageRole::ToBottomLabel};

FormSettings mainFormSettings();

// The menu bar's name, then its menus and their items in order.
inline constexpr const char* kMainMenuName = "MainMenu1";
std::vector<MenuItem> mainMenu();

Control pageControl1();
// The room either side of a tab's caption and above and below it, in
// pixels at 96 dpi: the most the tab strip gives, narrowed across where the
// five captions would not fit whole otherwise, but never below `least`, the
// room that keeps a caption clear of its tab's borders and of the focus
// rectangle drawn inside them. Where a wider face leaves no room for it,
// the strip's captions are drawn a pixel smaller at a time instead, by
// `smaller` pixels at the most.
struct TabPadding {
  int across, down, least, smaller;
};
TabPadding tabPadding();

// The categories of the tab pages, in tab order.
inline constexpr std::array<Category, 5> kPageOrder{
    Category::Area, Category::Length, Category::Mass, Category::Temperature, Category::Volume};
Control tabSheet(Category category);

// One control of a tab page, with its page's name, place and order.
Control pageControl(Category category, PageRole role);
// Every control of a tab page, in layout order.
std::vector<Control> pageControls(Category category);
// The same, each with its role on the page: which control is the input box,
// the result box, each list and each unit label. What a window finds a
// page's controls by, whatever order it makes them in.
struct RoleControl {
  PageRole role;
  Control control;
};
std::vector<RoleControl> pageControlsWithRoles(Category category);

// The first state. The pages are filled in this order, each the same way:
// both lists get the category's units, the input box its first text (the
// result box too where firstResult gives one), then both lists select their
// first unit. The first page is showing and the focus is on the page
// control's tab strip.
inline constexpr std::array<Category, 5> kFillOrder{
    Category::Temperature, Category::Area, Category::Length, Category::Mass, Category::Volume};
inline constexpr const char* kFirstInput = "1";
std::optional<std::string> firstResult(Category category);
inline constexpr int kFirstSelection = 0;
inline constexpr Category kFirstPage = Category::Volume;
std::string firstFocus();

// A handler's name: its control's and its event's, as "areaFromListBoxClick"
// or "exitClick"; empty for none.
std::string handlerName(const Handler& handler);

}  // namespace velunor::form
