// A conversion page's view over its Qt widgets.
#pragma once

#include "behaviour/page_controls_view.h"

class QLabel;
class QLineEdit;

namespace velunor {

class LongLineEdit;
class UnitListBox;

// The controls of one tab page the page routine reads and writes.
struct PageControls {
  UnitListBox* fromList;
  UnitListBox* toList;
  LongLineEdit* input;
  QLineEdit* result;
  QLabel* fromUnitLabel;
  QLabel* toUnitLabel;
};

class WidgetPageView : public PageControlsView {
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

  void appendUnit(const std::string& name) override;
  void setInputText(const std::string& text) override;
  void selectInBothLists(int index) override;

 private:
  PageControls widgets_;
};

}  // namespace velunor
