// Fuzz target: the page routine through a view over plain strings, on a
// fuzzed sequence of events, each checked against the page model.
//
// Input: byte 0 chooses the category; then events, each an operation byte
// and its operand:
//   0: the input text changes to the next n bytes (n: the byte after the
//      operation) and fromEditChange runs;
//   1, 2: a selection in the From or To list (-1 for none, or an index of
//      the list; the byte after the operation chooses) and its click event;
//   3: the decimal separator in force becomes "." or "," (no event).
// After each event the view's writes are compared with what it should have
// written: for a result, its text, then the From label, then the To label;
// the labels never otherwise. Only fromEditChange lets EOverflow escape,
// and nothing else escapes at all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/category.h"
#include "core/exceptions.h"
#include "fuzz_check.h"
#include "page/conversion_page.h"
#include "page/format_settings.h"
#include "support/page_model.h"
#include "support/string_page_view.h"

namespace {

using velunor::testing::PageAnswer;
using velunor::testing::PageEvent;

std::string joined(const std::vector<std::string>& writes, std::size_t from) {
  std::string text = "[";
  for (std::size_t k = from; k < writes.size(); ++k) {
    text += (k > from ? ", \"" : "\"") + writes[k] + "\"";
  }
  return text + "]";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto category = static_cast<velunor::Category>(data[0] % 5);
  const int unitCount = velunor::UnitCatalogue::unitCount(category);
  velunor::testing::StringPageView view(category);
  velunor::FormatSettings settings;
  velunor::ConversionPage page(category, view, settings);

  std::size_t at = 1;
  const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
  while (at < size) {
    const int operation = next() % 4;
    if (operation == 3) {
      settings.decimalSeparator = (next() & 1) != 0 ? ',' : '.';
      continue;
    }
    if (operation == 0) {
      const std::size_t length = std::min<std::size_t>(next(), size - at);
      view.input.assign(reinterpret_cast<const char*>(data + at), length);
      at += length;
    } else {
      const int index = next() % (unitCount + 1) - 1;
      (operation == 1 ? view.from : view.to) = index;
    }

    const std::size_t writesBefore = view.writes.size();
    const auto shows = [&view] {
      return velunor::testing::PageShows{view.input,  view.from,      view.to,
                                         view.result, view.fromLabel, view.toLabel};
    };
    const PageEvent pageEvent = operation == 0   ? PageEvent::FromEditChange
                                : operation == 1 ? PageEvent::FromListBoxClick
                                                 : PageEvent::ToListBoxClick;
    const PageAnswer expected =
        velunor::testing::expectedAnswer(category, pageEvent, shows(), settings.decimalSeparator);
    velunor::testing::PageShows expectedShows = shows();
    velunor::testing::applyWrites(expected, expectedShows);
    const std::string event = std::string(velunor::testing::eventName(pageEvent)) +
                              " with input \"" + view.input + "\", from " +
                              std::to_string(view.from) + ", to " + std::to_string(view.to) +
                              ", separator '" + settings.decimalSeparator + "'";
    bool overflowEscaped = false;
    try {
      if (operation == 0) {
        page.fromEditChange();
      } else if (operation == 1) {
        page.fromListBoxClick();
      } else {
        page.toListBoxClick();
      }
    } catch (const velunor::EOverflow&) {
      overflowEscaped = true;
    } catch (const std::exception& e) {
      FUZZ_CHECK(false, event + ": " + e.what() + " escaped");
    }

    FUZZ_CHECK(overflowEscaped == expected.overflowEscapes,
               event + (overflowEscaped ? ": EOverflow escaped" : ": EOverflow did not escape"));
    const std::vector<std::string> written(
        view.writes.begin() + static_cast<std::ptrdiff_t>(writesBefore), view.writes.end());
    FUZZ_CHECK(written == expected.writes, event + ": wrote " + joined(view.writes, writesBefore) +
                                               ", expected " + joined(expected.writes, 0));
    FUZZ_CHECK(shows() == expectedShows, event + ": the page shows another text than it wrote");
  }
  return 0;
}
