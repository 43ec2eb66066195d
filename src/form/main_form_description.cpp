#include "form/main_form_description.h"

#include <stdexcept>
#include <utility>

#include "core/unit_catalogue.h"
#include "form/publisher.h"

namespace velunor::form {
namespace {

constexpr Font kTahoma8{"Tahoma", -11, false};
constexpr Font kTahoma8Bold{"Tahoma", -11, true};
constexpr int kListItemHeight = 13;

// One control of the page layout, named by the suffix its name ends in.
struct LayoutRow {
  PageRole role;
  ControlKind kind;
  const char* suffix;
  Bounds bounds;
  const char* text;
  int tabOrder;
  const char* accessible;  // a screen reader's words before the page's caption
};

// clang-format off
// The controls of a page as they stand on the Area page.
constexpr LayoutRow kLayout[] = {
//  role                       kind                  suffix             left top  width height  text    tab order    screen reader
  {PageRole::TopFromLabel,    ControlKind::Label,   "TopFromLabel",    {  3,  21,  24,  13},  "From", kNoTabStop,  ""},
  {PageRole::TopToLabel,      ControlKind::Label,   "TopToLabel",      {178,  18,  12,  13},  "To",   kNoTabStop,  ""},
  {PageRole::FromListBox,     ControlKind::ListBox, "FromListBox",     {  3,  40, 169,  97},  "",     2,           "From unit, "},
  {PageRole::ToListBox,       ControlKind::ListBox, "ToListBox",       {178,  40, 169,  97},  "",     3,           "To unit, "},
  {PageRole::FromLabel,       ControlKind::Label,   "FromLabel",       {  3, 143,  24,  13},  "From", kNoTabStop,  ""},
  {PageRole::FromEdit,        ControlKind::Edit,    "FromEdit",        { 33, 143, 184,  21},  "",     0,           "Value, "},
  {PageRole::ToLabel,         ControlKind::Label,   "ToLabel",         {  3, 173,  12,  13},  "To",   kNoTabStop,  ""},
  {PageRole::ToEdit,          ControlKind::Edit,    "ToEdit",          { 33, 170, 184,  21},  "",     1,           "Result, "},
  {PageRole::FromBottomLabel, ControlKind::Label,   "FromBottomLabel", {223, 143,   3,  13},  "",     kNoTabStop,  "From unit of the result, "},
  {PageRole::ToBottomLabel,   ControlKind::Label,   "ToBottomLabel",   {223, 176,   3,  13},  "",     kNoTabStop,  "To unit of the result, "},
};

// The five pages in tab order. The lists, the boxes and the labels before
// the boxes are named with the page's prefix, the top and unit labels with
// its label prefix. Only these differ from the layout above: Temperature's
// tab order, Volume's From unit label (8 pixels lower), Volume's To label's
// name, and the Area result's text colour.
struct PageRow {
  Category category;
  const char* sheet;
  const char* prefix;
  const char* labelPrefix;
  bool listsFirst;             // tab order: From list, To list, input box, result box
  int fromUnitLabelDown;       // pixels below the layout's place
  const char* toLabelName;     // where not prefix + "ToLabel"
  Colour resultText;
};
constexpr PageRow kPages[] = {
//  category               sheet             prefix    label prefix  lists first  From unit label down  To label         result text
  {Category::Area,        "AreaTabSheet",   "area",   "area",       false,       0,                    nullptr,         clBlack},
  {Category::Length,      "LengthTabSheet", "length", "length",     false,       0,                    nullptr,         clWindowText},
  {Category::Mass,        "MassTabSheet",   "mass",   "mass",       false,       0,                    nullptr,         clWindowText},
  {Category::Temperature, "TempTabSheet",   "Temp",   "temp",       true,        0,                    nullptr,         clWindowText},
  {Category::Volume,      "VolumeTabSheet", "volume", "volume",     false,       8,                    "VolumeToLabel", clWindowText},
};

// The menu bar: a menu is an item of the bar, a command an item of a menu.
constexpr struct {
  const char *name, *parent, *caption;
  Handler::Kind onClick;
} kMenu[] = {
//  name             parent           caption                 handler
  {"fileMenuItem",  kMainMenuName,   "File",                 Handler::Kind::None},
  {"exit",          "fileMenuItem",  "Exit",                 Handler::Kind::Exit},
  {"helpMenuItem",  kMainMenuName,   "Help",                 Handler::Kind::None},
  {"aboutMenuItem", "helpMenuItem",  "About Velunor V.1_0",  Handler::Kind::About},
};
// clang-format on

const PageRow& pageRow(Category category) {
  for (const PageRow& row : kPages) {
    if (row.category == category) return row;
  }
  throw std::invalid_argument("no such page");
}

const LayoutRow& layoutRow(PageRole role) {
  for (const LayoutRow& row : kLayout) {
    if (row.role == role) return row;
  }
  throw std::invalid_argument("no such role");
}

bool namedWithLabelPrefix(PageRole role) {
  return role == PageRole::TopFromLabel || role == PageRole::TopToLabel ||
         role == PageRole::FromBottomLabel || role == PageRole::ToBottomLabel;
}

int listsFirstTabOrder(PageRole role) {
  switch (role) {
    case PageRole::FromListBox:
      return 0;
    case PageRole::ToListBox:
      return 1;
    case PageRole::FromEdit:
      return 2;
    case PageRole::ToEdit:
      return 3;
    default:
      return kNoTabStop;
  }
}

}  // namespace

FormSettings mainFormSettings() {
  return {"mainForm",
          std::string("Velunor ") + kVersion + "  -" + kPublisherWebAddress,
          391,
          362,
          BorderStyle::Single,
          {true, true, false},
          clBtnFace,
          kTahoma8,
          clWindowText,
          true};
}

std::vector<MenuItem> mainMenu() {
  std::vector<MenuItem> items;
  items.reserve(std::size(kMenu));
  for (const auto& row : kMenu)
    items.push_back({row.name, row.parent, row.caption, Handler::command(row.onClick)});
  return items;
}

Control pageControl1() {
  Control c = Control::of(ControlKind::PageControl, "PageControl1", "mainForm", {8, 40, 361, 241});
  c.tabOrder = 0;
  return c;
}

TabPadding tabPadding() {
  return {6, 3, 3, 2};
}

Control tabSheet(Category category) {
  // A sheet fills the page control's display area below the tab strip; the
  // page control places it.
  Control c = Control::of(ControlKind::TabSheet, pageRow(category).sheet, pageControl1().name, {});
  c.text = std::string(UnitCatalogue::caption(category));
  return c;
}

Control pageControl(Category category, PageRole role) {
  const PageRow& page = pageRow(category);
  const LayoutRow& row = layoutRow(role);
  Control c = Control::of(row.kind, {}, page.sheet, row.bounds, row.text, row.tabOrder);
  // 1. The name: the page's prefix, or its label prefix, and the role's suffix.
  c.name = std::string(namedWithLabelPrefix(role) ? page.labelPrefix : page.prefix) + row.suffix;
  if (role == PageRole::ToLabel && page.toLabelName != nullptr) c.name = page.toLabelName;
  // 2. What the kind of control brings: labels size themselves to their text.
  c.autoSize = row.kind == ControlKind::Label;
  if (row.kind == ControlKind::ListBox) c.itemHeight = kListItemHeight;
  // 3. The result box: read-only, bold, on green.
  if (role == PageRole::ToEdit) {
    c.readOnly = true;
    c.colour = clMoneyGreen;
    c.font = kTahoma8Bold;
    c.fontColour = page.resultText;
  }
  // 4. The page's own differences.
  if (page.listsFirst) c.tabOrder = listsFirstTabOrder(role);
  if (role == PageRole::FromBottomLabel) c.bounds.top += page.fromUnitLabelDown;
  // 5. The handlers: a selection in either list, a change of the input text.
  if (role == PageRole::FromListBox)
    c.onClick = Handler::page(category, PageEvent::FromListBoxClick);
  if (role == PageRole::ToListBox) c.onClick = Handler::page(category, PageEvent::ToListBoxClick);
  if (role == PageRole::FromEdit) c.onChange = Handler::page(category, PageEvent::FromEditChange);
  // 6. What a screen reader says: the role, then the page.
  const std::string accessible =
      std::string(row.accessible) + std::string(UnitCatalogue::caption(category));
  if (row.kind == ControlKind::Label) {
    if (*row.accessible != '\0') c.accessibleDescription = accessible;
  } else {
    c.accessibleName = accessible;
  }
  return c;
}

std::vector<RoleControl> pageControlsWithRoles(Category category) {
  std::vector<RoleControl> controls;
  controls.reserve(kPageRoles.size());
  for (PageRole role : kPageRoles) controls.push_back({role, pageControl(category, role)});
  return controls;
}

std::vector<Control> pageControls(Category category) {
  std::vector<Control> controls;
  controls.reserve(kPageRoles.size());
  for (RoleControl& c : pageControlsWithRoles(category)) controls.push_back(std::move(c.control));
  return controls;
}

std::optional<std::string> firstResult(Category category) {
  if (category == Category::Temperature) return std::string(kFirstInput);
  return std::nullopt;
}

std::string handlerName(const Handler& handler) {
  switch (handler.kind) {
    case Handler::Kind::None:
      break;
    case Handler::Kind::Page:
      switch (handler.event) {
        case PageEvent::FromListBoxClick:
          return pageControl(handler.category, PageRole::FromListBox).name + "Click";
        case PageEvent::ToListBoxClick:
          return pageControl(handler.category, PageRole::ToListBox).name + "Click";
        case PageEvent::FromEditChange:
          return pageControl(handler.category, PageRole::FromEdit).name + "Change";
      }
      break;
    case Handler::Kind::Exit:
      return "exitClick";
    case Handler::Kind::About:
      return "aboutMenuItemClick";
    case Handler::Kind::AboutClose:
      return "aboutCloseButtonClick";
  }
  return {};
}

std::string firstFocus() {
  return pageControl1().name;
}

}  // namespace velunor::form
