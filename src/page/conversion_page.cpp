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
  using Kind = TypedValueAnswer::Kind;
  const int from = view_.fromIndex(), to = view_.toIndex();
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
      throw EOverflow();
    case Kind::NoSelection:
      break;
  }
}

void ConversionPage::convertCatchingEverything() {
  // A selection answers every failure as no number, an empty text included;
  // nothing is written while a list has no selection.
  using Kind = TypedValueAnswer::Kind;
  const int from = view_.fromIndex(), to = view_.toIndex();
  const TypedValueAnswer answer =
      answerTypedValue(view_.inputText(), settings_.decimalSeparator, category_, from, to);
  if (answer.kind == Kind::Result) {
    show(answer.result, from, to);
  } else if (answer.kind != Kind::NoSelection) {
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
