#include "page/typed_value.h"

#include "core/convert.h"
#include "core/exceptions.h"
#include "number/number_text.h"

namespace velunor {

TypedValueAnswer answerTypedValue(std::string_view text, char decimalSeparator, Category category,
                                  int from, int to, const ExactConverter* exact) {
  using Kind = TypedValueAnswer::Kind;
  if (text.empty()) return {Kind::NoInput};
  try {
    // 1. The exact mode: the text as an exact decimal, converted exactly.
    if (exact != nullptr) {
      const ExactResult result = exact->convert(readDecimalNumber(text, decimalSeparator));
      if (result.kind == ExactResult::Kind::Overflow) return {Kind::Overflow};
      return {Kind::Result, result.value, result};
    }
    // 2. Read and narrow: the text alone decides "not a number".
    const double value = readNumber(text, decimalSeparator);
    // 3. During the window's construction no unit is selected yet.
    if (from < 0 || to < 0) return {Kind::NoSelection};
    // 4. One conversion, which may overflow.
    return {Kind::Result, convertValue(category, value, from, to)};
  } catch (const EConvertError&) {
    return {Kind::NotANumber};
  } catch (const EOverflow&) {
    return {Kind::Overflow};
  }
}

std::string messageFor(TypedValueAnswer::Kind kind) {
  switch (kind) {
    case TypedValueAnswer::Kind::NoInput:
      return kNoInputMessage;
    case TypedValueAnswer::Kind::NotANumber:
      return kInvalidInputMessage;
    case TypedValueAnswer::Kind::Overflow:
      return std::string(EOverflow().what()) + '.';
    case TypedValueAnswer::Kind::Result:
    case TypedValueAnswer::Kind::NoSelection:
      break;
  }
  return {};
}

}  // namespace velunor
