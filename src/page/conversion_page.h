// The behaviour of one tab page: a unit selected in either list or a change of
// the input text converts the input and shows the result and both unit names.
// The page keeps no state; its controls, reached through the view, hold it
// (the page only keeps the room of its last result's text, to reuse it).
#pragma once

#include <string>
#include <string_view>

#include "core/category.h"
#include "page/conversion_page_view.h"
#include "page/format_settings.h"

namespace velunor {

class ConversionPage {
 public:
  ConversionPage(Category category, ConversionPageView& view, const FormatSettings& settings)
      : category_(category), view_(view), settings_(settings) {}

  // A selection in either list: every failure is answered in the result box.
  void fromListBoxClick();
  void toListBoxClick();
  // A change of the input text: an empty text shows "No input"; a text that
  // is not a number is answered in the result box; EOverflow escapes to the
  // caller (the window's error report).
  void fromEditChange();

 private:
  void convertCatchingEverything();
  void show(double result, int from, int to);

  Category category_;
  ConversionPageView& view_;
  const FormatSettings& settings_;
  std::string resultText_;  // the last result's text, its room reused
};

}  // namespace velunor
