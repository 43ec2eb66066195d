// The forms in which people write a conversion on the command line: which
// words are the units and which the values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/compound_values.h"

namespace velunor {

// What the words after the options ask for.
struct ConversionWords {
  std::string from, to;             // the units' names as typed
  std::vector<std::string> values;  // none: the values come from standard input
  // VALUE FROM with no TO: `to` is empty.
  bool missingTo = false;
  // Words after a whole VALUE FROM [to] TO ("3 ft to m please"), and the
  // conversion before them, both as typed.
  std::vector<std::string> extra;
  std::string conversion;
  // A value of several parts ("5 ft 11 in to cm", "5'11\" cm"): its parts,
  // `from` the first one's unit, `values` empty.
  std::vector<ValuePart> parts;
};

// Whether `word` joins a value's unit to the unit it goes to ("to", "in",
// "->"), where it stands as the third of four words.
bool isConnector(std::string_view word);

// Reads the positional words (at least two) in the forms
//   FROM TO [VALUE...]         ft m 3 4
//   VALUE FROM TO              3 ft m
//   VALUE FROM to|in|-> TO     3 ft to m, 3 feet in meters
// with the value glued to its unit where written so ("3ft m", "20°C °F",
// "-40°F to C", "1,5kg lb" with "," as `separator`, "3sq ft m2"), and names
// of several words unquoted ("3 sq ft m2"). "in" is the connector only as
// the third of four words and the inch everywhere else ("ft in 3", "3 ft
// in"), values of several parts ("5 ft 11 in to cm", "5'11\" cm", "1 h 30
// min s"), a TO of several units ("ft;in"). A value with one unit and
// nothing more is `missingTo`; words after
// a whole conversion that begins with its value are `extra`. Words that fit
// no form are taken as FROM TO VALUE..., so that the message names the word
// that is no unit.
ConversionWords readConversionWords(std::vector<std::string> words, char separator);

// Whether `text` is a number, within a double's range or not.
bool readsAsNumber(std::string_view text, char separator);

}  // namespace velunor
