// A conversion page's view over its Qt widgets.
#pragma once

#include "page/conversion_page_view.h"

class QLabel;
class QLineEdit;

namespace velunor {

class LongLineEdit;
class UnitListBox;

// The controls of one tab page.
struct PageControls {
  QLabel* topFrom;  // "From" above the From list
  QLabel* topTo;    // "To" above the To list
  UnitListBox* fromList;
  UnitListBox* toList;
  QLabel* from;  // "From" before the input box
  LongLineEdit* input;
  QLabel* to;  // "To" before the result box
  QLineEdit* result;
  QLabel* fromUnitLabel;
  QLabel* toUnitLabel;
};

class WidgetPageView : public ConversionPageView {
 public:
  explicit WidgetPageView(const PageControls& controls) : widgets_(controls) {}

  std::string inputText() const override;
  int fromIndex() const override;
  int toIndex() const override;
  std::string fromItemText(int index) const override;
  std::string toItemText(int index) const override;
  void setResultText(const std::string& text) override;
  void setFromUnitLabel(const std::string& text) override;
  void setToUnitLabel(const std::string& text) override;

 private:
  PageControls widgets_;
};

}  // namespace velunor
