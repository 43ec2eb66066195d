// The answer to one typed value, as a page's input-change event and
// velunor-convert both give it, and the texts a user reads in its place.
#pragma once

#include <string>
#include <string_view>

#include "core/category.h"
#include "core/exact_conversion.h"

namespace velunor {

inline constexpr const char* kNoInputMessage = "No input";
inline constexpr const char* kInvalidInputMessage = "Invalid Input/No Input";

struct TypedValueAnswer {
  enum class Kind {
    Result,       // the value converted: `result`
    NoInput,      // the text is empty
    NotANumber,   // not of the accepted form, or beyond the extended range
    Overflow,     // a number, but it or its conversion does not fit a double
    NoSelection,  // a number, but a unit index is negative: nothing to convert
  };
  Kind kind;
  double result = 0;
  // Under the exact mode, the correctly rounded result, with its 15 digits
  // rounded from the exact value; `result` is its double.
  ExactResult exact{};
};

// Reads `text` with `decimalSeparator` and converts it from unit `from` to
// unit `to` of `category`: in the window's arithmetic, or, given `exact` (a
// converter of that pair), correctly rounded from the value as typed.
// Reading comes first: a text that is not a number is answered so even while
// no unit is selected. The page's events, the command line and its --exact
// all answer a value here.
TypedValueAnswer answerTypedValue(std::string_view text, char decimalSeparator, Category category,
                                  int from, int to, const ExactConverter* exact = nullptr);

// What stands in the result's place for an answer other than a result: "No
// input", "Invalid Input/No Input", or the overflow's message as the error
// report shows it.
std::string messageFor(TypedValueAnswer::Kind kind);

}  // namespace velunor
