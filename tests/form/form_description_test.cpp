// The windows' description holds together: every name is unique, every
// control stands inside its parent, the tab orders have no gaps, the pages
// differ from one another only where the layout says, and the handlers are
// named after their controls and events.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/unit_catalogue.h"
#include "form/about_form_description.h"
#include "form/main_form_description.h"

namespace velunor::form {
namespace {

std::vector<Control> everyMainFormControl() {
  std::vector<Control> all{pageControl1()};
  for (Category category : kPageOrder) {
    all.push_back(tabSheet(category));
    for (const Control& c : pageControls(category)) all.push_back(c);
  }
  return all;
}

bool inside(const Bounds& inner, int width, int height) {
  return inner.left >= 0 && inner.top >= 0 && inner.left + inner.width <= width &&
         inner.top + inner.height <= height;
}

// A size of the description at another density: the nearest pixel, a half
// away from zero (as MulDiv, which the Windows window scaled with before).
TEST(FormDescription, SizesScaleToTheNearestPixelHalvesAwayFromZero) {
  struct Row {
    int pixels, dpi, expected;
  };
  const Row rows[] = {
      {361, 96, 361},   // the design density: unchanged
      {1, 144, 2},      // 1.5: a half, up
      {3, 144, 5},      // 4.5: a half, up
      {1, 120, 1},      // 1.25: down
      {3, 120, 4},      // 3.75: up
      {-3, 144, -5},    // -4.5: a half, away from zero
      {-1, 120, -1},    // -1.25
      {361, 192, 722},  // twice
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.expected, scaled(r.pixels, r.dpi)) << r.pixels << " at " << r.dpi << " dpi";
  }
}

TEST(FormDescription, EveryNameIsUniqueInItsForm) {
  std::set<std::string> names{mainFormSettings().name, kMainMenuName};
  for (const MenuItem& item : mainMenu()) EXPECT_TRUE(names.insert(item.name).second) << item.name;
  for (const Control& c : everyMainFormControl())
    EXPECT_TRUE(names.insert(c.name).second) << c.name;
  std::set<std::string> aboutNames{aboutFormSettings().name};
  for (const Control& c : aboutControls()) EXPECT_TRUE(aboutNames.insert(c.name).second) << c.name;
}

TEST(FormDescription, EveryControlStandsInsideItsParent) {
  const FormSettings main = mainFormSettings();
  const Control pages = pageControl1();
  EXPECT_EQ(main.name, pages.parent);
  EXPECT_TRUE(inside(pages.bounds, main.clientWidth, main.clientHeight));
  for (Category category : kPageOrder) {
    const Control sheet = tabSheet(category);
    EXPECT_EQ(pages.name, sheet.parent);
    for (const Control& c : pageControls(category)) {
      EXPECT_EQ(sheet.name, c.parent) << c.name;
      EXPECT_TRUE(inside(c.bounds, pages.bounds.width, pages.bounds.height)) << c.name;
    }
  }
  const FormSettings about = aboutFormSettings();
  for (const Control& c : aboutControls()) {
    EXPECT_EQ(about.name, c.parent) << c.name;
    EXPECT_TRUE(inside(c.bounds, about.clientWidth, about.clientHeight)) << c.name;
  }
}

// A parent's tab stops are numbered 0, 1, 2... without a gap or a repeat.
void expectGaplessTabOrder(const std::vector<Control>& controls) {
  std::map<std::string, std::vector<int>> byParent;
  for (const Control& c : controls) {
    if (c.tabOrder != kNoTabStop) byParent[c.parent].push_back(c.tabOrder);
  }
  for (auto& [parent, orders] : byParent) {
    std::sort(orders.begin(), orders.end());
    for (std::size_t i = 0; i < orders.size(); ++i)
      EXPECT_EQ(static_cast<int>(i), orders[i]) << parent;
  }
}

TEST(FormDescription, TabOrdersRunWithoutGaps) {
  expectGaplessTabOrder(everyMainFormControl());
  expectGaplessTabOrder(aboutControls());
}

// Only the lists and the boxes are tab stops, and every tab stop is named for
// a screen reader, each differently.
TEST(FormDescription, TabStopsAreTheListsAndBoxesAndEachHasItsOwnSpokenName) {
  std::set<std::string> spoken;
  for (Category category : kPageOrder) {
    for (PageRole role : kPageRoles) {
      const Control c = pageControl(category, role);
      const bool stop = c.kind == ControlKind::ListBox || c.kind == ControlKind::Edit;
      EXPECT_EQ(stop, c.tabOrder != kNoTabStop) << c.name;
      if (stop) {
        EXPECT_TRUE(spoken.insert(c.accessibleName).second) << c.name;
      }
    }
  }
  for (const Control& c : aboutControls()) {
    if (c.kind == ControlKind::Edit) {
      EXPECT_TRUE(spoken.insert(c.accessibleName).second) << c.name;
    }
  }
}

// Everything a page's control has that is not its name, its parent, its
// handlers or its spoken words: what the pages share.
struct Look {
  ControlKind kind;
  Bounds bounds;
  std::string text;
  int tabOrder;
  std::optional<Colour> colour, fontColour;
  std::optional<Font> font;
  bool readOnly, border, autoSize;
  int itemHeight;
  bool operator==(const Look&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Look& l) {
  const auto colour = [](const std::optional<Colour>& c) {
    return !c ? std::string("-")
              : "(" + std::to_string(static_cast<int>(c->system)) + " " + std::to_string(c->red) +
                    " " + std::to_string(c->green) + " " + std::to_string(c->blue) + ")";
  };
  return out << "kind " << static_cast<int>(l.kind) << ", at " << l.bounds.left << " "
             << l.bounds.top << " " << l.bounds.width << " " << l.bounds.height << ", text \""
             << l.text << "\", tab " << l.tabOrder << ", colours " << colour(l.colour) << " "
             << colour(l.fontColour) << ", font " << (l.font ? l.font->face : "-") << " "
             << (l.font ? l.font->height : 0) << (l.font && l.font->bold ? " bold" : "")
             << ", read-only " << l.readOnly << ", border " << l.border << ", auto size "
             << l.autoSize << ", item height " << l.itemHeight;
}

Look lookOf(const Control& c) {
  return {c.kind, c.bounds,   c.text,   c.tabOrder, c.colour,    c.fontColour,
          c.font, c.readOnly, c.border, c.autoSize, c.itemHeight};
}

// Each page as the Area page, but for the differences the layout names.
TEST(FormDescription, PagesDifferFromTheAreaPageOnlyWhereTheLayoutSays) {
  for (Category category : kPageOrder) {
    for (PageRole role : kPageRoles) {
      const Control area = pageControl(Category::Area, role);
      Look expected = lookOf(area);
      const bool listOrBox = area.kind == ControlKind::ListBox || area.kind == ControlKind::Edit;
      // Temperature: the lists first in the tab order, then the boxes.
      if (category == Category::Temperature && listOrBox)
        expected.tabOrder = (area.tabOrder + 2) % 4;
      // Volume: its From unit label 8 pixels lower.
      if (category == Category::Volume && role == PageRole::FromBottomLabel)
        expected.bounds.top += 8;
      // The Area result alone is written in black, the others in the window text colour.
      if (category != Category::Area && role == PageRole::ToEdit) {
        EXPECT_EQ(clBlack, area.fontColour);
        expected.fontColour = clWindowText;
      }
      EXPECT_EQ(expected, lookOf(pageControl(category, role)))
          << UnitCatalogue::caption(category) << " " << area.name;
    }
  }
}

// A name is the page's prefix and the role: the Area page's name with the
// Area prefix replaced. Temperature's lists, boxes and their labels begin
// with a capital, and Volume's To label too.
TEST(FormDescription, NamesAreThePagePrefixAndTheRole) {
  const std::map<Category, std::string> prefixes{{Category::Area, "area"},
                                                 {Category::Length, "length"},
                                                 {Category::Mass, "mass"},
                                                 {Category::Temperature, "temp"},
                                                 {Category::Volume, "volume"}};
  for (Category category : kPageOrder) {
    for (PageRole role : kPageRoles) {
      const std::string area = pageControl(Category::Area, role).name;
      std::string expected = prefixes.at(category) + area.substr(4);
      const bool capital = (category == Category::Temperature &&
                            (role == PageRole::FromListBox || role == PageRole::ToListBox ||
                             role == PageRole::FromEdit || role == PageRole::ToEdit ||
                             role == PageRole::FromLabel || role == PageRole::ToLabel)) ||
                           (category == Category::Volume && role == PageRole::ToLabel);
      if (capital) expected[0] = static_cast<char>(expected[0] - 'a' + 'A');
      EXPECT_EQ(expected, pageControl(category, role).name);
    }
  }
}

// Which of a page's controls has which role, as the windows find them: the
// Temperature page's (capitalised names, lists first in the tab order)
// and Volume's (its To label named apart) spelt out, every page's roles
// once each, in layout order, matching what each role does.
TEST(FormDescription, EachPageSaysWhichControlHasWhichRole) {
  struct Row {
    Category category;
    PageRole role;
    const char* name;
    ControlKind kind;
    int tabOrder;
  };
  const Row rows[] = {
      {Category::Temperature, PageRole::FromListBox, "TempFromListBox", ControlKind::ListBox, 0},
      {Category::Temperature, PageRole::ToListBox, "TempToListBox", ControlKind::ListBox, 1},
      {Category::Temperature, PageRole::FromEdit, "TempFromEdit", ControlKind::Edit, 2},
      {Category::Temperature, PageRole::ToEdit, "TempToEdit", ControlKind::Edit, 3},
      {Category::Temperature, PageRole::FromBottomLabel, "tempFromBottomLabel",
       ControlKind::Label, kNoTabStop},
      {Category::Temperature, PageRole::ToBottomLabel, "tempToBottomLabel", ControlKind::Label,
       kNoTabStop},
      {Category::Volume, PageRole::FromEdit, "volumeFromEdit", ControlKind::Edit, 0},
      {Category::Volume, PageRole::ToEdit, "volumeToEdit", ControlKind::Edit, 1},
      {Category::Volume, PageRole::ToLabel, "VolumeToLabel", ControlKind::Label, kNoTabStop},
      {Category::Volume, PageRole::TopFromLabel, "volumeTopFromLabel", ControlKind::Label,
       kNoTabStop},
  };
  for (const Row& r : rows) {
    int found = 0;
    for (const RoleControl& c : pageControlsWithRoles(r.category)) {
      if (c.role != r.role) continue;
      ++found;
      EXPECT_EQ(r.name, c.control.name);
      EXPECT_EQ(r.kind, c.control.kind) << r.name;
      EXPECT_EQ(r.tabOrder, c.control.tabOrder) << r.name;
    }
    EXPECT_EQ(1, found) << r.name;
  }
  for (Category category : kPageOrder) {
    const std::vector<RoleControl> controls = pageControlsWithRoles(category);
    ASSERT_EQ(kPageRoles.size(), controls.size());
    const std::vector<Control> inLayoutOrder = pageControls(category);
    for (std::size_t k = 0; k < controls.size(); ++k) {
      const RoleControl& c = controls[k];
      const std::string& name = c.control.name;
      EXPECT_EQ(kPageRoles[k], c.role) << name;
      EXPECT_EQ(inLayoutOrder[k].name, name);
      // The input box is the one box that can be written in and announces
      // its changes; the result box is read-only; the lists' clicks are the
      // From and To events; the unit labels are spoken of as such.
      EXPECT_EQ(c.role == PageRole::FromEdit,
                c.control.kind == ControlKind::Edit && !c.control.readOnly)
          << name;
      EXPECT_EQ(c.role == PageRole::ToEdit, c.control.kind == ControlKind::Edit && c.control.readOnly)
          << name;
      EXPECT_EQ(c.role == PageRole::FromEdit,
                c.control.onChange == Handler::page(category, PageEvent::FromEditChange))
          << name;
      EXPECT_EQ(c.role == PageRole::FromListBox,
                c.control.onClick == Handler::page(category, PageEvent::FromListBoxClick))
          << name;
      EXPECT_EQ(c.role == PageRole::ToListBox,
                c.control.onClick == Handler::page(category, PageEvent::ToListBoxClick))
          << name;
      EXPECT_EQ(c.role == PageRole::FromBottomLabel,
                c.control.accessibleDescription.rfind("From unit of the result, ", 0) == 0)
          << name;
      EXPECT_EQ(c.role == PageRole::ToBottomLabel,
                c.control.accessibleDescription.rfind("To unit of the result, ", 0) == 0)
          << name;
    }
  }
}

// The room round a tab's caption both windows give: six pixels either side
// (the Qt tab strip's 12 of the style's 24), three above and below, at least
// three, the captions a pixel smaller two times at the most.
TEST(FormDescription, TabsHaveSixPixelsEitherSideOfTheirCaption) {
  const TabPadding padding = tabPadding();
  EXPECT_EQ(6, padding.across);
  EXPECT_EQ(3, padding.down);
  EXPECT_EQ(3, padding.least);
  EXPECT_EQ(2, padding.smaller);
}

// Each list's click and each input box's change have a handler named after
// the control and its event; nothing else on a page has one.
TEST(FormDescription, HandlersAreNamedAfterTheirControlAndEvent) {
  for (Category category : kPageOrder) {
    for (PageRole role : kPageRoles) {
      const Control c = pageControl(category, role);
      EXPECT_EQ(c.kind == ControlKind::ListBox ? c.name + "Click" : "", handlerName(c.onClick));
      EXPECT_EQ(role == PageRole::FromEdit ? c.name + "Change" : "", handlerName(c.onChange));
    }
  }
  for (const Control& c : aboutControls())
    EXPECT_EQ(c.kind == ControlKind::Button ? c.name + "Click" : "", handlerName(c.onClick));
  for (const MenuItem& item : mainMenu())
    EXPECT_EQ(item.parent == kMainMenuName ? "" : item.name + "Click", handlerName(item.onClick));
}

// The pages are filled in an order of their own, each once; the input box's
// first text is a number, and only Temperature shows a first result: its
// own units are the same, so the result is the input itself.
TEST(FormDescription, FirstStateFillsEveryPageOnce) {
  std::vector<Category> filled(kFillOrder.begin(), kFillOrder.end());
  std::vector<Category> tabs(kPageOrder.begin(), kPageOrder.end());
  std::sort(filled.begin(), filled.end());
  EXPECT_EQ(tabs, filled);
  EXPECT_NE(std::vector<Category>(kFillOrder.begin(), kFillOrder.end()),
            std::vector<Category>(kPageOrder.begin(), kPageOrder.end()));
  for (Category category : kPageOrder) {
    EXPECT_EQ(category == Category::Temperature, firstResult(category).has_value());
    if (firstResult(category)) {
      EXPECT_EQ(kFirstInput, *firstResult(category));
    }
  }
  EXPECT_EQ(pageControl1().name, firstFocus());
}

TEST(FormDescription, TheMainWindowIsFixedWithoutMaximiseAndTheDialogHasACloseBoxOnly) {
  const FormSettings main = mainFormSettings();
  EXPECT_EQ(BorderStyle::Single, main.border);
  EXPECT_TRUE(main.icons.systemMenu && main.icons.minimize && !main.icons.maximize);
  EXPECT_TRUE(main.visible);
  const FormSettings about = aboutFormSettings();
  EXPECT_EQ(BorderStyle::Dialog, about.border);
  EXPECT_FALSE(about.visible);
}

}  // namespace
}  // namespace velunor::form
