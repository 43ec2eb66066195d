// The ring round the control with the focus, as both windows draw it: which
// controls get one, and where it stands at each density.
#include "form/focus_ring.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "form/about_form_description.h"
#include "form/main_form_description.h"

namespace velunor::form {

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
  return out << "{" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << "}";
}

namespace {

TEST(FocusRing, RingsTheBoxesTheListsAndTheButtonsAlone) {
  struct Row {
    ControlKind kind;
    bool ringed;
  };
  const Row rows[] = {
      {ControlKind::Edit, true},         {ControlKind::ListBox, true},
      {ControlKind::Button, true},       {ControlKind::PageControl, false},  // its tab shows it
      {ControlKind::TabSheet, false},    {ControlKind::Label, false},
      {ControlKind::Image, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.ringed, drawsFocusRing(r.kind)) << "kind " << static_cast<int>(r.kind);
}

// Every tab stop of both forms shows the focus: ringed, but for the page
// control, which shows it on its current tab; nothing else takes it.
TEST(FocusRing, EveryTabStopOfBothFormsButThePageControlIsRinged) {
  std::vector<Control> all{pageControl1()};
  for (Category category : kPageOrder) {
    all.push_back(tabSheet(category));
    for (const Control& c : pageControls(category)) all.push_back(c);
  }
  for (const Control& c : aboutControls()) all.push_back(c);
  int ringed = 0;
  for (const Control& c : all) {
    const bool stop = c.tabOrder != kNoTabStop;
    EXPECT_EQ(stop && c.kind != ControlKind::PageControl, drawsFocusRing(c.kind)) << c.name;
    ringed += drawsFocusRing(c.kind) ? 1 : 0;
  }
  EXPECT_EQ(5 * 4 + 3, ringed);  // each page's two lists and two boxes; Ok and two addresses
}

// Round a control at {10, 20, 30, 40}: two pixels wide and one clear at
// 96 dpi, each scaled on its own to the nearest pixel, halves up.
TEST(FocusRing, StandsRoundTheControlScaledToTheDensity) {
  struct Row {
    int dpi;
    Bounds outer, inner;
    const char* what;
  };
  const Row rows[] = {
      {96, {7, 17, 36, 46}, {9, 19, 32, 42}, "2 wide, 1 clear"},
      {108, {7, 17, 36, 46}, {9, 19, 32, 42}, "2.25 and 1.125: 2 and 1"},
      {120, {6, 16, 38, 48}, {9, 19, 32, 42}, "2.5 and 1.25: 3 and 1"},
      {144, {5, 15, 40, 50}, {8, 18, 34, 44}, "3 and 1.5: 3 and 2"},
      {168, {4, 14, 42, 52}, {8, 18, 34, 44}, "3.5 and 1.75: 4 and 2"},
      {192, {4, 14, 42, 52}, {8, 18, 34, 44}, "4 and 2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const FocusRingEdges edges = focusRingAround({10, 20, 30, 40}, r.dpi);
    EXPECT_EQ(r.outer, edges.outer) << r.dpi << " dpi";
    EXPECT_EQ(r.inner, edges.inner) << r.dpi << " dpi";
  }
  // Anywhere: a control at the parent's corner gives a ring out past it.
  EXPECT_EQ((FocusRingEdges{{-3, -3, 11, 11}, {-1, -1, 7, 7}}), focusRingAround({0, 0, 5, 5}, 96));
}

TEST(FocusRing, ShowsAPixelClearOfTheParentsEdges) {
  EXPECT_EQ((Bounds{1, 1, 98, 48}), focusRingRoom(100, 50));
  EXPECT_EQ((Bounds{1, 1, 359, 211}), focusRingRoom(361, 213));
}

}  // namespace
}  // namespace velunor::form
