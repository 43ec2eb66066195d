// A page view over plain strings that records every write in order.
#pragma once

#include <string>
#include <vector>

#include "core/category.h"
#include "core/unit_catalogue.h"
#include "page/conversion_page_view.h"

namespace velunor::testing {

// Stands in for a conversion page's window: selections and input are set directly, and output
// lands in public strings. Each setter keeps the latest text and also appends a prefixed entry to
// one shared log, so both the final state and the order of updates can be checked. The two lists
// share one set of unit names.
class RecordingView : public ConversionPageView {
 public:
  explicit RecordingView(Category category) {
    for (int i = 0; i < UnitCatalogue::unitCount(category); ++i) {
      items.emplace_back(UnitCatalogue::unitName(category, i));
    }
  }

  std::string inputText() const override { return input; }
  int fromIndex() const override { return from; }
  int toIndex() const override { return to; }
  std::string fromItemText(int index) const override {
    // An index of -1, meaning no selection, turns into a huge size_t, so at() throws
    // std::out_of_range.
    return items.at(static_cast<std::size_t>(index));
  }
  std::string toItemText(int index) const override {
    return items.at(static_cast<std::size_t>(index));
  }

  void setResultText(const std::string& text) override {
    result = text;
    writes.push_back("result:" + text);
  }
  void setFromUnitLabel(const std::string& text) override {
    fromLabel = text;
    writes.push_back("from:" + text);
  }
  void setToUnitLabel(const std::string& text) override {
    toLabel = text;
    writes.push_back("to:" + text);
  }

  std::vector<std::string> items;
  std::string input;
  int from = -1;
  int to = -1;
  std::string result, fromLabel, toLabel;
  std::vector<std::string> writes;
};

}  // namespace velunor::testing
