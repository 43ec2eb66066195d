// The names each unit goes by besides its caption: symbols, singulars,
// plurals and British spellings, for the command line and whatever else reads
// units typed by people. Every name leads to one of the catalogue's units; a
// name that could mean several units is listed apart and refused, never
// guessed. The names are the rows' of core/unit_data.h.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/category.h"

namespace velunor {

// One unit of the catalogue.
struct UnitId {
  Category category;
  UnitIndex index;
  friend bool operator==(const UnitId&, const UnitId&) = default;
};

// A name that more than one unit goes by, with those units.
struct AmbiguousName {
  std::string_view name;
  bool symbol;  // refused only in the case written
  std::span<const UnitId> units;
};

struct UnitNameMatch {
  enum class Kind { Unit, Ambiguous, Unknown };
  Kind kind = Kind::Unknown;
  UnitId unit{};                             // Kind::Unit
  const AmbiguousName* ambiguous = nullptr;  // Kind::Ambiguous
};

class UnitNames {
 public:
  // Every unit, category by category in the catalogue's order.
  static std::span<const UnitId> units();
  // A unit's names besides its caption: its symbols first, then its words.
  static std::vector<std::string_view> names(UnitId unit);
  // The names refused as ambiguous, in the order they are listed.
  static std::span<const AmbiguousName> ambiguous();
  // A caption, a name or an ambiguous name: a symbol only as written, a
  // caption or a word in any case of its ASCII letters (every other
  // character, blanks, "°", "²", only itself).
  static UnitNameMatch find(std::string_view name);
};

// Whether two names are the same but for the case of ASCII letters.
bool sameUnitName(std::string_view a, std::string_view b);

// Calls `visit` with each name of a "|"-separated list.
template <class Visit>
constexpr void forEachName(std::string_view list, Visit&& visit) {
  while (!list.empty()) {
    const std::size_t bar = list.find('|');
    visit(list.substr(0, bar));
    if (bar == std::string_view::npos) break;
    list.remove_prefix(bar + 1);
  }
}

}  // namespace velunor
