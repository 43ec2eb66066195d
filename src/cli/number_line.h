// A line kept as its number's summary (number/number_summary.h): what
// reading it as a number needs, in bounded memory whatever its length.
#pragma once

#include <string_view>

#include "cli/standard_streams.h"
#include "number/number_summary.h"

namespace velunor {

class NumberLine final : public LineKeeper {
 public:
  explicit NumberLine(char decimalSeparator) : summary_(decimalSeparator) {}
  void clear() override { summary_.clear(); }
  void append(std::string_view part) override { summary_.append(part); }
  std::string_view text() override { return summary_.text(); }

 private:
  NumberSummary summary_;
};

}  // namespace velunor
