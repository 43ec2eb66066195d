// The names each unit goes by besides its caption: symbols, singulars,
// plurals and British spellings, for the command line and whatever else reads
// units typed by people. Every name leads to one of the catalogue's units; a
// name that could mean two units is listed apart and refused, never guessed.
#pragma once

#include <span>
#include <string_view>

#include "core/category.h"

namespace velunor {

// One unit of the catalogue.
struct UnitId {
  Category category;
  UnitIndex index;
  friend bool operator==(const UnitId&, const UnitId&) = default;
};

// A unit's names besides its caption: symbols first, then words.
struct UnitNameEntry {
  UnitId unit;
  std::span<const std::string_view> names;
};

// A name that more than one unit goes by, with those units in catalogue order.
struct AmbiguousName {
  std::string_view name;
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
  // One entry for each unit, in catalogue order.
  static std::span<const UnitNameEntry> units();
  static std::span<const std::string_view> names(UnitId unit);
  // The names refused as ambiguous, in the order they are listed.
  static std::span<const AmbiguousName> ambiguous();
  // A caption, a name or an ambiguous name; ASCII letters match in any case,
  // every other character (blanks, "°", "²") only itself.
  static UnitNameMatch find(std::string_view name);
};

// Whether two names are the same but for the case of ASCII letters.
bool sameUnitName(std::string_view a, std::string_view b);

}  // namespace velunor
