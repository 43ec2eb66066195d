// Where the windows open, the order the Tab key visits, and the colour a
// result's text is drawn in: the rules both toolkits share.
#include "behaviour/placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviour/control_colours.h"
#include "behaviour/tab_order.h"
#include "form/main_form_description.h"

namespace velunor {
namespace {

TEST(Placement, CentredOnTheScreenWithWholeNumberDivisionKeptOnTheWorkArea) {
  struct Row {
    int width, height, screenWidth, screenHeight;
    ScreenRect workArea;
    ScreenPoint at;
  };
  // clang-format off
  const Row rows[] = {
    {400, 300, 1024, 768, {0, 0, 1024, 740},   {312, 234}},
    {401, 301, 1024, 768, {0, 0, 1024, 740},   {311, 233}},  // halves round towards zero
    {1100, 800, 1024, 768, {0, 0, 1024, 740},  {0, 0}},      // larger than the screen: its corner
    {400, 300, 1024, 768, {0, 300, 1024, 468}, {312, 300}},  // a panel on top: below it
    {400, 300, 1024, 768, {400, 0, 624, 768},  {400, 234}},  // a panel on the left: beside it
  };
  // clang-format on
  for (const Row& r : rows)
    EXPECT_EQ(r.at, centredOnScreen(r.width, r.height, r.screenWidth, r.screenHeight, r.workArea));
}

TEST(Placement, CentredOverTheOwnerKeptOnTheWorkArea) {
  struct Row {
    ScreenRect owner;
    int width, height;
    ScreenPoint at;
  };
  const ScreenRect desktop{0, 30, 1024, 738};
  // clang-format off
  const Row rows[] = {
    {{100, 100, 400, 300}, 200, 100, {200, 200}},
    {{100, 100, 401, 301}, 200, 100, {200, 200}},   // halves round towards zero
    {{-300, 40, 400, 300}, 200, 100, {0, 140}},     // an owner half off the left edge
    {{100, -200, 400, 300}, 200, 100, {200, 30}},   // and one above the work area
    {{500, 500, 100, 60},  200, 100, {450, 480}},   // a dialog larger than its owner
  };
  // clang-format on
  for (const Row& r : rows) EXPECT_EQ(r.at, centredOver(r.owner, r.width, r.height, desktop));
}

// The tab stops in their order, then the controls that are none, each group
// in the order listed.
TEST(TabOrder, StopsInTheirOrderThenTheRestAsListed) {
  struct Item {
    const char* name;
    int tabOrder;
  };
  std::vector<Item> items{{"label a", form::kNoTabStop},
                          {"edit", 2},
                          {"list", 0},
                          {"label b", form::kNoTabStop},
                          {"button", 1}};
  sortByTabOrder(items, [](const Item& i) { return i.tabOrder; });
  std::vector<std::string> names;
  for (const Item& i : items) names.emplace_back(i.name);
  EXPECT_EQ((std::vector<std::string>{"list", "button", "edit", "label a", "label b"}), names);
}

// On the result boxes' own green the scheme's text colour gives way to black
// or white where it would not stand out; on a system colour it stays.
TEST(ControlColours, OnlyAFixedBackgroundChangesTheTextColour) {
  const form::Control result = form::pageControl(Category::Length, form::PageRole::ToEdit);
  const form::Control input = form::pageControl(Category::Length, form::PageRole::FromEdit);
  const form::Rgb green{192, 220, 192}, white{255, 255, 255}, black{0, 0, 0}, navy{0, 0, 128};
  // By hand (the guidelines' formula): the green's luminance is 0.662,
  // white's 1, navy's 0.0156; white on the green 1.05 / 0.712 = 1.47:1,
  // navy 0.712 / 0.0656 = 10.9:1.
  EXPECT_EQ(black, readableTextColour(result, green, white));
  EXPECT_EQ(navy, readableTextColour(result, green, navy));  // readable as it is
  EXPECT_EQ(std::nullopt, readableTextColour(input, white, white));
}

}  // namespace
}  // namespace velunor
