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
bool isNameOrNames(const std::string& word) {
  if (isUnitName(word)) return true;
  const std::vector<std::string> names = unitsOfResult(word);
  return !names.empty() && std::all_of(names.begin(), names.end(), [](const std::string& name) {
    return isUnitName(name);
  });
}

bool valueComesFirst(const std::vector<std::string>& words, char separator) {
  if (words.size() != 3) return false;
  const int valueFirst = int{isNameOrNames(words[1])} + int{isNameOrNames(words[2])};
  const int valueLast = int{isNameOrNames(words[0])} + int{isNameOrNames(words[1])};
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
  // 0. Feet and inches as builders write them ("5'11\"", "4'2-1/4\""), as
  //    their parts.
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (const auto parts = readFeetAndInches(words[k], separator)) {
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(k));
      for (const ValuePart& part : *parts) {
        words.insert(words.begin() + static_cast<std::ptrdiff_t>(k), {part.value, part.unit});
        k += 2;
      }
      --k;
    }
  }
  //    A value glued to its unit stands first: the number apart, before
  //    names of several words are joined ("3sq ft m2", "20deg C F"). A
  //    first word that is a unit's name or a number stays whole.
  if (!isUnitName(words[0]) && !readsAsNumber(words[0], separator)) {
    std::vector<std::string> parts = splitGluedValue(words[0], separator);
    words.erase(words.begin());
    words.insert(words.begin(), parts.begin(), parts.end());
  }
  // 1. Names of several words, unquoted.
  joinNamesOfSeveralWords(words);
  const std::size_t n = words.size();
  // 2. A value of several parts: numbers each with its unit, then TO, with
  //    or without a connector.
  if (n >= 4 && readsAsNumber(words[0], separator) && !readsAsNumber(words[1], separator) &&
      readsAsNumber(words[2], separator)) {
    ConversionWords w;
    std::size_t k = 0;
    for (; k + 1 < n && readsAsNumber(words[k], separator) && !readsAsNumber(words[k + 1], separator);
         k += 2)
      w.parts.push_back({words[k], words[k + 1]});
    if (w.parts.size() >= 2 && (k == n || !readsAsNumber(words[k], separator))) {
      w.from = w.parts.front().unit;
      if (k < n && isConnector(words[k]) && k + 1 < n) ++k;
      if (k == n) {
        w.missingTo = true;
        w.values = {w.parts.front().value};
        w.from = w.parts.front().unit;
        w.parts.clear();  // "5 ft 11 in": the message as for "5 ft"
        return w;
      }
      w.to = words[k];
      for (std::size_t j = 0; j <= k; ++j) w.conversion.append(j == 0 ? "" : " ").append(words[j]);
      w.extra.assign(words.begin() + static_cast<std::ptrdiff_t>(k + 1), words.end());
      return w;
    }
  }
  if (n < 2) {
    ConversionWords w;
    w.from = words[0];
    return w;  // no TO, and no value before FROM
  }
  const bool valueFirst = readsAsNumber(words[0], separator);
  // 3. VALUE FROM alone: no unit to convert to.
  if (valueFirst && n == 2) {
    ConversionWords w;
    w.from = words[1];
    w.values = {words[0]};
    w.missingTo = true;
    return w;
  }
  // 4. VALUE FROM to TO: four words, the third a connector, the first no
  //    unit (so "ft in in 3" is still inches to inches).
  if (n == 4 && isConnector(words[2]) && !isUnitName(words[0])) {
    ConversionWords w;
    w.from = words[1];
    w.to = words[3];
    w.values = {words[0]};
    return w;
  }
  // 5. A whole conversion that begins with its value, and words after it
  //    ("3 ft to m please", "3 m to ft to in", "3 ft m 4").
  if (valueFirst && n >= 4) {
    const std::size_t whole = n >= 5 && isConnector(words[2]) ? 4 : 3;
    ConversionWords w;
    w.from = words[1];
    w.to = words[whole - 1];
    w.values = {words[0]};
    for (std::size_t k = 0; k < whole; ++k) {
      if (k > 0) w.conversion.push_back(' ');
      w.conversion.append(words[k]);
    }
    w.extra.assign(words.begin() + static_cast<std::ptrdiff_t>(whole), words.end());
    return w;
  }
  // 6. VALUE FROM TO reads as naturally as FROM TO VALUE; no unit's name is a
  //    number, so the two cannot be confused when the units are known.
  if (valueComesFirst(words, separator)) {
    std::rotate(words.begin(), words.begin() + 1, words.end());
  }
  ConversionWords w;
  w.from = words[0];
  w.to = words[1];
  w.values.assign(words.begin() + 2, words.end());
  return w;
}

}  // namespace velunor
