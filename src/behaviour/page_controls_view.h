// A tab page's controls as the main window's behaviour reaches them: what the
// page routine reads and writes, and what filling the first state writes.
#pragma once

#include <string>

#include "page/conversion_page_view.h"

namespace velunor {

class PageControlsView : public ConversionPageView {
 public:
  // Adds a unit's name at the end of both lists.
  virtual void appendUnit(const std::string& name) = 0;
  // Sets the input box's text, as the program sets it: the box announces
  // the change, so the page's input-change event runs.
  virtual void setInputText(const std::string& text) = 0;
  // Selects the item at `index` in both lists, as the program selects it:
  // no selection event.
  virtual void selectInBothLists(int index) = 0;
};

}  // namespace velunor
