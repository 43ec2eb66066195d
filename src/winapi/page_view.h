// A conversion page's view over its Windows controls.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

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
  // A view of a page whose controls are not made yet: what is written to it
  // is kept and reads give it back; once the controls are attached, the
  // writes go to them in the order they were made, so that the controls
  // announce them (the input box its change) as if written then.
  WinPageView() = default;
  explicit WinPageView(const PageWindows& windows) : windows_(windows) {}

  // The page's controls, made: the writes kept so far go to them, and every
  // later one straight to them.
  void attach(const PageWindows& windows);
  bool attached() const { return windows_.has_value(); }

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
  void setDpi(int dpi);

 private:
  enum class Write { Unit, Input, Result, FromUnitLabel, ToUnitLabel, Selection };
  struct KeptWrite {
    Write what;
    std::string text;
    int index;
  };
  void write(const KeptWrite& w);

  std::optional<PageWindows> windows_;
  // Until the controls are attached: the writes in order, and what the
  // controls would hold after them.
  std::vector<KeptWrite> kept_;
  std::vector<std::string> units_;
  std::string input_;
  int selection_ = -1;
};

}  // namespace velunor::winapi
