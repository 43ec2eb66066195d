#include "cli/command_forms.h"

#include <algorithm>

#include "cli/unit_lookup.h"
#include "core/exceptions.h"
#include "number/number_text.h"

namespace velunor {
namespace {

// The characters a number can hold: blanks, signs, digits, the separator and
// the exponent's letter.
bool mayBeInNumber(char c, char separator) {
  return c == ' ' || c == '+' || c == '-' || (c >= '0' && c <= '9') || c == separator || c == 'e' ||
         c == 'E';
}

// A word that begins with a number and goes on with something else ("3ft",
// "20°C", "1e3m", "5 ft"), split into the longest such number and the rest
// (blanks dropped); the word alone when it has no such beginning.
std::vector<std::string> splitGluedValue(const std::string& word, char separator) {
  std::size_t end = 0;
  while (end < word.size() && mayBeInNumber(word[end], separator)) ++end;
  if (end == word.size()) return {word};  // a number, or not one at all
  for (std::size_t k = end; k > 0; --k) {
    if (!readsAsNumber(std::string_view(word).substr(0, k), separator)) continue;
    std::size_t unit = k;
    while (unit < word.size() && word[unit] == ' ') ++unit;
    return {word.substr(0, k), word.substr(unit)};
  }
  return {word};
}

// Whether three words were meant as "VALUE FROM TO" rather than "FROM TO
// VALUE": when more of the two words in its unit places are names (units or
// ambiguous ones), or as many and the first word is a number and the last is
// not. So "1 gallons liters" is refused for "gallons", and "1 liters galons"
// and "galons liters 1" both for "galons", never for "1".
bool valueComesFirst(const std::vector<std::string>& words, char separator) {
  if (words.size() != 3) return false;
  const int valueFirst = int{isUnitName(words[1])} + int{isUnitName(words[2])};
  const int valueLast = int{isUnitName(words[0])} + int{isUnitName(words[1])};
  if (valueFirst != valueLast) return valueFirst > valueLast;
  return readsAsNumber(words[0], separator) && !readsAsNumber(words[2], separator);
}

// The most words a unit's name has ("US survey square feet").
constexpr std::size_t kMostWordsInAName = 4;

// Names of several words typed without quotes ("sq ft", "deg C", "US fl oz")
// joined back into one word, the longest name first. No name begins with a
// digit, so no value is ever joined.
void joinNamesOfSeveralWords(std::vector<std::string>& words) {
  for (std::size_t k = 0; k < words.size(); ++k) {
    for (std::size_t n = std::min(kMostWordsInAName, words.size() - k); n >= 2; --n) {
      std::string joined = words[k];
      for (std::size_t j = k + 1; j < k + n; ++j) joined.append(" ").append(words[j]);
      if (!isUnitName(joined)) continue;
      words[k] = std::move(joined);
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(k + 1),
                  words.begin() + static_cast<std::ptrdiff_t>(k + n));
      break;
    }
  }
}

}  // namespace

bool isConnector(std::string_view word) {
  return sameUnitName(word, "to") || sameUnitName(word, "in") || word == "->";
}

bool readsAsNumber(std::string_view text, char separator) {
  try {
    readNumber(text, separator);
    return true;
  } catch (const EOverflow&) {
    return true;
  } catch (const Exception&) {
    return false;
  }
}

ConversionWords readConversionWords(std::vector<std::string> words, char separator) {
  // 0. Names of several words, unquoted.
  joinNamesOfSeveralWords(words);
  // 1. A value glued to its unit stands first, before TO alone or before a
  //    connector and TO: "3ft m", "3ft to m". A first word that is a unit's
  //    name or a number stays whole.
  const bool gluedFits = words.size() == 2 || (words.size() == 3 && isConnector(words[1]));
  if (gluedFits && !isUnitName(words[0]) && !readsAsNumber(words[0], separator)) {
    std::vector<std::string> parts = splitGluedValue(words[0], separator);
    words.erase(words.begin());
    words.insert(words.begin(), parts.begin(), parts.end());
  }
  // 2. VALUE FROM to TO: four words, the third a connector, the first no
  //    unit (so "ft in in 3" is still inches to inches).
  if (words.size() == 4 && isConnector(words[2]) && !isUnitName(words[0])) {
    return {words[1], words[3], {words[0]}};
  }
  // 3. VALUE FROM TO reads as naturally as FROM TO VALUE; no unit's name is a
  //    number, so the two cannot be confused when the units are known.
  if (valueComesFirst(words, separator)) {
    std::rotate(words.begin(), words.begin() + 1, words.end());
  }
  return {words[0], words[1], std::vector<std::string>(words.begin() + 2, words.end())};
}

}  // namespace velunor
