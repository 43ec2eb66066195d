// A conversion page's view over its Windows controls.
#pragma once

#include <windows.h>

#include <string>

#include "behaviour/page_controls_view.h"
#include "form/form_types.h"

namespace velunor::winapi {

// The controls of one tab page the page routine reads and writes.
struct PageWindows {
  HWND fromList, toList, input, result, fromUnitLabel, toUnitLabel;
  form::Bounds fromUnitBounds, toUnitBounds;  // as described, for an empty label
  int dpi;
};

class WinPageView : public PageControlsView {
 public:
  explicit WinPageView(const PageWindows& windows) : windows_(windows) {}

  std::string inputText() const override;
  int fromIndex() const override;
  int toIndex() const override;
  std::string fromItemText(int index) const override;
  std::string toItemText(int index) const override;
  void setResultText(const std::string& text) override;
  void setFromUnitLabel(const std::string& text) override;
  void setToUnitLabel(const std::string& text) override;

  void appendUnit(const std::string& name) override;
  void setInputText(const std::string& text) override;
  void selectInBothLists(int index) override;
  // The density the unit labels are sized at from now on.
  void setDpi(int dpi) { windows_.dpi = dpi; }

 private:
  PageWindows windows_;
};

}  // namespace velunor::winapi
