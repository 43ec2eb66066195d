// A conversion page's view over its Qt widgets.
#pragma once

#include "page/conversion_page_view.h"

class QLabel;
class QLineEdit;

namespace velunor {

class UnitListBox;

struct PageWidgets {
  UnitListBox* fromList;
  UnitListBox* toList;
  QLineEdit* input;
  QLineEdit* result;
  QLabel* fromUnitLabel;
  QLabel* toUnitLabel;
};

class WidgetPageView : public ConversionPageView {
 public:
  explicit WidgetPageView(PageWidgets widgets) : widgets_(widgets) {}

  std::string inputText() const override;
  int fromIndex() const override;
  int toIndex() const override;
  std::string fromItemText(int index) const override;
  std::string toItemText(int index) const override;
  void setResultText(const std::string& text) override;
  void setFromUnitLabel(const std::string& text) override;
  void setToUnitLabel(const std::string& text) override;

 private:
  PageWidgets widgets_;
};

}  // namespace velunor
