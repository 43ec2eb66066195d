// A conversion page's view over its Windows controls.
#pragma once

#include <windows.h>

#include "form/form_types.h"
#include "page/conversion_page_view.h"

namespace velunor::winapi {

// The controls of one tab page the page routine reads and writes.
struct PageWindows {
  HWND fromList, toList, input, result, fromUnitLabel, toUnitLabel;
  form::Bounds fromUnitBounds, toUnitBounds;  // as described, for an empty label
  int dpi;
};

class WinPageView : public ConversionPageView {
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

 private:
  PageWindows windows_;
};

}  // namespace velunor::winapi
