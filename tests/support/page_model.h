// A model of one conversion page: from the event, the input text and the two
// selections alone, what the page must write into its result box and unit
// labels, in order, and whether an overflow goes on to the error report.
// Shared by the window's random sessions and the page fuzz target.
#pragma once

#include <string>
#include <vector>

#include "core/category.h"
#include "core/unit_catalogue.h"
#include "number/number_text.h"
#include "page/typed_value.h"

namespace velunor::testing {

enum class PageEvent { FromEditChange, FromListBoxClick, ToListBoxClick };

inline const char* eventName(PageEvent event) {
  switch (event) {
    case PageEvent::FromEditChange:
      return "fromEditChange";
    case PageEvent::FromListBoxClick:
      return "fromListBoxClick";
    case PageEvent::ToListBoxClick:
      return "toListBoxClick";
  }
  return "";
}

// What a page shows in the controls its routine reads and writes.
struct PageShows {
  std::string input;
  int from = -1, to = -1;
  std::string result, fromLabel, toLabel;
  bool operator==(const PageShows&) const = default;
};

struct PageAnswer {
  // "result:TEXT", "from:TEXT", "to:TEXT" in the order written.
  std::vector<std::string> writes;
  bool overflowEscapes = false;
};

inline PageAnswer expectedAnswer(Category category, PageEvent event, const PageShows& shows,
                                 char separator) {
  using Kind = TypedValueAnswer::Kind;
  const TypedValueAnswer answer =
      answerTypedValue(shows.input, separator, category, shows.from, shows.to);
  const bool typing = event == PageEvent::FromEditChange;
  const auto unit = [category](int index) {
    return std::string(UnitCatalogue::unitName(category, index));
  };
  switch (answer.kind) {
    case Kind::Result:
      // The result, then the two units it is in.
      return {{"result:" + writeNumber(answer.result, separator), "from:" + unit(shows.from),
               "to:" + unit(shows.to)}};
    case Kind::NoSelection:
      return {};
    case Kind::NoInput:
      // A list event does not tell an empty text from one that is no number.
      return {{std::string("result:") + (typing ? kNoInputMessage : kInvalidInputMessage)}};
    case Kind::NotANumber:
      return {{std::string("result:") + kInvalidInputMessage}};
    case Kind::Overflow:
      // Typing lets the overflow go on to the error report; a list answers it.
      if (typing) return {{}, true};
      return {{std::string("result:") + kInvalidInputMessage}};
  }
  return {};
}

// The page after the writes: the labels change only with a result.
inline void applyWrites(const PageAnswer& answer, PageShows& shows) {
  for (const std::string& write : answer.writes) {
    const std::size_t colon = write.find(':');
    const std::string target = write.substr(0, colon), text = write.substr(colon + 1);
    (target == "result" ? shows.result : target == "from" ? shows.fromLabel : shows.toLabel) = text;
  }
}

}  // namespace velunor::testing
