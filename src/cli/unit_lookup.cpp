#include "cli/unit_lookup.h"

#include <algorithm>
#include <cctype>

#include "core/unit_catalogue.h"

namespace velunor {
namespace {

char lower(char c) {
  // A negative char would be undefined behaviour in std::tolower.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Keeps one row of the table: after pass i, row[j] is the distance from the first i bytes of `a`
// to the first j of `b`. "Mile" against "miles" gives 1 for the added s, since case costs nothing.
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before the overwrite, as the next column's diagonal.
      const std::size_t above = row[j];
      row[j] = std::min(
          {row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::optional<UnitRef> findUnit(std::string_view name) {
  const UnitNameMatch match = UnitNames::find(name);
  if (match.kind != UnitNameMatch::Kind::Unit) return std::nullopt;
  return match.unit;
}

bool isUnitName(std::string_view name) {
  return UnitNames::find(name).kind != UnitNameMatch::Kind::Unknown;
}

std::vector<std::string> closestUnitNames(std::string_view name, std::size_t count) {
  // Each name with its distance, and for an ambiguous one the units it could
  // mean, which are suggested in its place.
  struct Ranked {
    std::size_t distance;
    std::string_view name;
    const AmbiguousName* ambiguous;
  };
  std::vector<Ranked> ranked;
  for (const UnitId unit : UnitNames::units()) {
    const std::string_view caption = UnitCatalogue::unitName(unit.category, unit.index);
    ranked.push_back({editDistance(name, caption), caption, nullptr});
    for (std::string_view known : UnitNames::names(unit))
      ranked.push_back({editDistance(name, known), known, nullptr});
  }
  for (const AmbiguousName& ambiguous : UnitNames::ambiguous())
    ranked.push_back({editDistance(name, ambiguous.name), ambiguous.name, &ambiguous});
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Ranked& a, const Ranked& b) { return a.distance < b.distance; });
  // Each name once whatever its case, but for names that case tells apart
  // ("Mb" and "MB" are two units).
  std::vector<std::string> names;
  const auto take = [&](std::string_view known) {
    const auto same = [&](const std::string& taken) {
      if (!sameUnitName(taken, known)) return false;
      const UnitNameMatch a = UnitNames::find(taken), b = UnitNames::find(known);
      return a.kind != UnitNameMatch::Kind::Unit || b.kind != UnitNameMatch::Kind::Unit ||
             a.unit == b.unit;
    };
    if (names.size() < count && std::none_of(names.begin(), names.end(), same))
      names.emplace_back(known);
  };
  for (const Ranked& r : ranked) {
    if (r.ambiguous == nullptr) {
      take(r.name);
    } else {
      for (UnitId unit : r.ambiguous->units)
        take(UnitCatalogue::unitName(unit.category, unit.index));
    }
  }
  return names;
}

}  // namespace velunor
