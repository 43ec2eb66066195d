#include "page/conversion_page.h"

#include <array>

#include "core/exceptions.h"
#include "page/number_text.h"
#include "page/typed_value.h"

namespace velunor {

void ConversionPage::fromListBoxClick() {
  convertCatchingEverything();
}

void ConversionPage::toListBoxClick() {
  convertCatchingEverything();
}

void ConversionPage::fromEditChange() {
  using Kind = TypedValueAnswer::Kind;
  const int from = view_.fromIndex();
  const int to = view_.toIndex();
  const TypedValueAnswer answer =
      answerTypedValue(view_.inputText(), settings_.decimalSeparator, category_, from, to);
  switch (answer.kind) {
    case Kind::Result:
      show(answer.result, from, to);
      break;
    case Kind::NoInput:
    case Kind::NotANumber:
      view_.setResultText(messageFor(answer.kind));
      break;
    case Kind::Overflow:
      throw EOverflow();  // to the window's error report; the result box keeps its text
    case Kind::NoSelection:
      break;
  }
}

void ConversionPage::convertCatchingEverything() {
  try {
    // A selection answers an empty text, too, as no number.
    const int from = view_.fromIndex();
    const int to = view_.toIndex();
    const TypedValueAnswer answer =
        answerTypedValue(view_.inputText(), settings_.decimalSeparator, category_, from, to);
    if (answer.kind == TypedValueAnswer::Kind::Result) {
      show(answer.result, from, to);
    } else if (answer.kind != TypedValueAnswer::Kind::NoSelection) {
      view_.setResultText(kInvalidInputMessage);
    }
  } catch (...) {  // every failure of a selection is answered on the page
    view_.setResultText(kInvalidInputMessage);
  }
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
