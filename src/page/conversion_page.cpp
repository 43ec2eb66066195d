#include "page/conversion_page.h"

#include "core/convert.h"
#include "core/exceptions.h"
#include "page/number_text.h"

namespace velunor {

void ConversionPage::fromListBoxClick() {
  convertCatchingEverything();
}

void ConversionPage::toListBoxClick() {
  convertCatchingEverything();
}

void ConversionPage::fromEditChange() {
  const std::string text = view_.inputText();
  if (text.empty()) {
    view_.setResultText(kNoInputMessage);
    return;
  }
  try {
    convertInput(text);
  } catch (const EConvertError&) {
    view_.setResultText(kInvalidInputMessage);
  }
}

void ConversionPage::convertCatchingEverything() {
  try {
    convertInput(view_.inputText());
  } catch (...) {  // every failure of a selection is answered on the page
    view_.setResultText(kInvalidInputMessage);
  }
}

void ConversionPage::convertInput(const std::string& text) {
  // 1. Read and narrow first: a failure here leaves every control as it was.
  const double value = readNumber(text, settings_.decimalSeparator);
  // 2. During the window's construction no unit is selected yet.
  const int from = view_.fromIndex();
  const int to = view_.toIndex();
  if (from < 0 || to < 0) return;
  // 3. Convert before writing anything, so an overflow writes nothing.
  const double result = convertValue(category_, value, from, to);
  // 4. Result first, then the labels naming the units of that result.
  view_.setResultText(writeNumber(result, settings_.decimalSeparator));
  view_.setFromUnitLabel(view_.fromItemText(from));
  view_.setToUnitLabel(view_.toItemText(to));
}

}  // namespace velunor
