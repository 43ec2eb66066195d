// A page view over plain strings, shared by the page tests, the page fuzz
// target and the page benchmark. It records every write in order unless told
// not to (the benchmark measures the page, not the record).
#pragma once

#include <string>
#include <vector>

#include "core/category.h"
#include "core/unit_catalogue.h"
#include "page/conversion_page_view.h"

namespace velunor::testing {

class StringPageView final : public ConversionPageView {
 public:
  explicit StringPageView(Category category, bool recordsWrites = true)
      : recordsWrites_(recordsWrites) {
    for (int i = 0; i < UnitCatalogue::unitCount(category); ++i) {
      items.emplace_back(UnitCatalogue::unitName(category, i));
    }
  }

  std::string inputText() const override { return input; }
  int fromIndex() const override { return from; }
  int toIndex() const override { return to; }
  std::string fromItemText(int index) const override {
    return items.at(static_cast<std::size_t>(index));
  }
  std::string toItemText(int index) const override {
    return items.at(static_cast<std::size_t>(index));
  }

  void setResultText(const std::string& text) override {
    result = text;
    record("result:", text);
  }
  void setFromUnitLabel(const std::string& text) override {
    fromLabel = text;
    record("from:", text);
  }
  void setToUnitLabel(const std::string& text) override {
    toLabel = text;
    record("to:", text);
  }

  std::vector<std::string> items;  // both lists' items, in list order
  std::string input;
  int from = -1;
  int to = -1;
  std::string result, fromLabel, toLabel;
  std::vector<std::string> writes;  // "result:...", "from:...", "to:..." in order

 private:
  void record(const char* what, const std::string& text) {
    if (recordsWrites_) writes.push_back(what + text);
  }

  bool recordsWrites_;
};

}  // namespace velunor::testing
