// Fuzz target: the page routine through a view over plain strings, on a
// fuzzed sequence of events, each checked against answerTypedValue.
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
#include "core/unit_catalogue.h"
#include "fuzz_check.h"
#include "page/conversion_page.h"
#include "page/format_settings.h"
#include "page/number_text.h"
#include "page/typed_value.h"
#include "support/string_page_view.h"

namespace {

using velunor::TypedValueAnswer;
using Kind = TypedValueAnswer::Kind;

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

    const std::string fromLabelBefore = view.fromLabel, toLabelBefore = view.toLabel;
    const std::size_t writesBefore = view.writes.size();
    const TypedValueAnswer answer = velunor::answerTypedValue(
        view.input, settings.decimalSeparator, category, view.from, view.to);
    const std::string event = std::string(operation == 0 ? "fromEditChange" : operation == 1
                                                                                 ? "fromListBoxClick"
                                                                                 : "toListBoxClick") +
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

    std::vector<std::string> expected;
    bool expectOverflow = false;
    switch (answer.kind) {
      case Kind::Result: {
        const auto unit = [&](int index) {
          return std::string(velunor::UnitCatalogue::unitName(category, index));
        };
        expected = {"result:" + velunor::writeNumber(answer.result, settings.decimalSeparator),
                    "from:" + unit(view.from), "to:" + unit(view.to)};
        break;
      }
      case Kind::NoSelection:
        break;
      case Kind::NoInput:
        expected = {std::string("result:") +
                    (operation == 0 ? velunor::kNoInputMessage : velunor::kInvalidInputMessage)};
        break;
      case Kind::NotANumber:
        expected = {std::string("result:") + velunor::kInvalidInputMessage};
        break;
      case Kind::Overflow:
        if (operation == 0) {
          expectOverflow = true;
        } else {
          expected = {std::string("result:") + velunor::kInvalidInputMessage};
        }
        break;
    }
    FUZZ_CHECK(overflowEscaped == expectOverflow,
               event + (overflowEscaped ? ": EOverflow escaped" : ": EOverflow did not escape"));
    const std::vector<std::string> written(view.writes.begin() +
                                               static_cast<std::ptrdiff_t>(writesBefore),
                                           view.writes.end());
    FUZZ_CHECK(written == expected,
               event + ": wrote " + joined(view.writes, writesBefore) + ", expected " +
                   joined(expected, 0));
    if (answer.kind != Kind::Result) {
      FUZZ_CHECK(view.fromLabel == fromLabelBefore && view.toLabel == toLabelBefore,
                 event + ": a label changed without a result");
    }
  }
  return 0;
}
