#include "page/conversion_page.h"

#include <array>

#include "core/convert.h"
#include "number/number_text.h"
#include "page/typed_value.h"

namespace velunor {

void ConversionPage::fromListBoxClick() {
  convertCatchingEverything();
}

void ConversionPage::toListBoxClick() {
  convertCatchingEverything();
}

void ConversionPage::fromEditChange() {
  // An empty text is no input; a text that is not a number is answered on the
  // page; EOverflow, of the reading or the conversion, goes to the caller
  // (the window's error report) and the result box keeps its text.
  const std::string text = view_.inputText();
  if (text.empty()) {
    view_.setResultText(kNoInputMessage);
    return;
  }
  try {
    convert(text);
  } catch (const EConvertError&) {
    view_.setResultText(kInvalidInputMessage);
  }
}

void ConversionPage::convertCatchingEverything() {
  // A selection answers every failure as no number, an empty text included.
  try {
    convert(view_.inputText());
  } catch (...) {
    view_.setResultText(kInvalidInputMessage);
  }
}

void ConversionPage::convert(std::string_view text) {
  // 1. Read and narrow: the text alone decides "not a number".
  const double value = readNumber(text, settings_.decimalSeparator);
  // 2. During the window's construction no unit is selected yet.
  const int from = view_.fromIndex();
  const int to = view_.toIndex();
  if (from < 0 || to < 0) return;
  // 3. One conversion, which may overflow, then the result and both labels.
  show(convertValue(category_, value, from, to), from, to);
}

void ConversionPage::show(double result, int from, int to) {
  // The result first, then the labels naming the units of that result. The
  // text goes into the string kept from the last event: no allocation for a
  // result longer than a string holds in itself.
  std::array<char, kMaxNumberTextSize> text;
  resultText_.assign(text.data(), writeNumberTo(text.data(), result, settings_.decimalSeparator));
  view_.setResultText(resultText_);
  view_.setFromUnitLabel(view_.fromItemText(from));
  view_.setToUnitLabel(view_.toItemText(to));
}

}  // namespace velunor
