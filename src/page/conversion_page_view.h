// What a conversion page reads from and writes to its controls. The window
// implements one per tab page; tests and the benchmark use fakes.
#pragma once

#include <string>

namespace velunor {

class ConversionPageView {
 public:
  virtual ~ConversionPageView() = default;

  virtual std::string inputText() const = 0;
  // Selected positions, counted from 0; -1 while nothing is selected.
  virtual int fromIndex() const = 0;
  virtual int toIndex() const = 0;
  virtual std::string fromItemText(int index) const = 0;
  virtual std::string toItemText(int index) const = 0;

  virtual void setResultText(const std::string& text) = 0;
  virtual void setFromUnitLabel(const std::string& text) = 0;
  virtual void setToUnitLabel(const std::string& text) = 0;
};

}  // namespace velunor
