// The answer to one typed value, as a page's input-change event and
// velunor-convert both give it, and the texts a user reads in its place.
#pragma once

#include <string>
#include <string_view>

#include "core/category.h"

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
};

// Reads `text` with `decimalSeparator` and converts it from unit `from` to
// unit `to` of `category`. Reading comes first: a text that is not a number
// is answered so even while no unit is selected.
TypedValueAnswer answerTypedValue(std::string_view text, char decimalSeparator, Category category,
                                  int from, int to);

// What stands in the result's place for an answer other than a result: "No
// input", "Invalid Input/No Input", or the overflow's message as the error
// report shows it.
std::string messageFor(TypedValueAnswer::Kind kind);

}  // namespace velunor
