#include "cli/unit_lookup.h"

#include <algorithm>
#include <cctype>

#include "core/unit_catalogue.h"

namespace velunor {
namespace {

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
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
  for (Category category : UnitCatalogue::categories) {
    for (UnitIndex i = 0; i < UnitCatalogue::unitCount(category); ++i) {
      if (equalIgnoringCase(name, UnitCatalogue::unitName(category, i)))
        return UnitRef{category, i};
    }
  }
  return std::nullopt;
}

std::vector<std::string> closestUnitNames(std::string_view name, std::size_t count) {
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (Category category : UnitCatalogue::categories) {
    for (UnitIndex i = 0; i < UnitCatalogue::unitCount(category); ++i) {
      const std::string_view unit = UnitCatalogue::unitName(category, i);
      ranked.emplace_back(editDistance(name, unit), std::string(unit));
    }
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (std::size_t k = 0; k < count && k < ranked.size(); ++k) names.push_back(ranked[k].second);
  return names;
}

}  // namespace velunor
