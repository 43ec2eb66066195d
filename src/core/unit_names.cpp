#include "core/unit_names.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/unit_catalogue.h"
#include "core/unit_data.h"

namespace velunor {
namespace {

using unit_data::kAmbiguousNames;
using unit_data::kUnitRows;

constexpr char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (lowerAscii(a[k]) != lowerAscii(b[k])) return false;
  }
  return true;
}

// 1. Every unit, in the rows' order.
constexpr std::array<UnitId, std::size(kUnitRows)> kUnits = [] {
  std::array<UnitId, std::size(kUnitRows)> units{};
  for (std::size_t k = 0; k < units.size(); ++k) {
    UnitIndex index = 0;
    for (std::size_t j = 0; j < k; ++j) index += kUnitRows[j].category == kUnitRows[k].category ? 1 : 0;
    units[k] = {kUnitRows[k].category, index};
  }
  return units;
}();

// 2. The ambiguous names' units, found by caption when the program is built:
//    a caption that names no unit stops the build.
constexpr UnitId unitWithCaption(std::string_view caption) {
  for (std::size_t k = 0; k < std::size(kUnitRows); ++k) {
    if (kUnitRows[k].caption == caption) return kUnits[k];
  }
  throw "no unit has this caption";  // NOLINT: a constant expression's error
}
constexpr std::size_t countNames(std::string_view list) {
  std::size_t count = 0;
  forEachName(list, [&](std::string_view) { ++count; });
  return count;
}
constexpr std::size_t kAmbiguousUnitCount = [] {
  std::size_t count = 0;
  for (const unit_data::AmbiguousRow& row : kAmbiguousNames) count += countNames(row.captions);
  return count;
}();
constexpr std::array<UnitId, kAmbiguousUnitCount> kAmbiguousUnits = [] {
  std::array<UnitId, kAmbiguousUnitCount> units{};
  std::size_t k = 0;
  for (const unit_data::AmbiguousRow& row : kAmbiguousNames) {
    forEachName(row.captions, [&](std::string_view caption) { units[k++] = unitWithCaption(caption); });
  }
  return units;
}();
constexpr std::array<AmbiguousName, std::size(kAmbiguousNames)> kAmbiguous = [] {
  std::array<AmbiguousName, std::size(kAmbiguousNames)> names{};
  std::size_t first = 0;
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::size_t count = countNames(kAmbiguousNames[k].captions);
    names[k] = {kAmbiguousNames[k].name, kAmbiguousNames[k].symbol,
                std::span<const UnitId>(kAmbiguousUnits.data() + first, count)};
    first += count;
  }
  return names;
}();

// 3. Every caption, symbol, name and ambiguous name in one table sorted by
//    its letters in one case, made when the program is built: a name is
//    found by binary search, not by reading them all. An entry says where
//    its name lies in the rows rather than pointing at it, so that the table
//    is constant data that the program's start does not relocate.
enum class NameList : std::uint8_t { Caption, Symbols, Names, Ambiguous };
struct IndexEntry {
  std::uint16_t item;    // a row of kUnitRows, or one of kAmbiguous
  NameList list;         // which of its texts holds the name
  std::uint16_t offset;  // where the name begins in that text
  std::uint8_t length;
};

// The text an entry's name lies in.
constexpr std::string_view listOf(std::uint16_t item, NameList list) {
  switch (list) {
    case NameList::Caption: return kUnitRows[item].caption;
    case NameList::Symbols: return kUnitRows[item].symbols;
    case NameList::Names: return kUnitRows[item].names;
    case NameList::Ambiguous: break;
  }
  return kAmbiguousNames[item].name;
}
constexpr std::string_view nameOf(const IndexEntry& entry) {
  return listOf(entry.item, entry.list).substr(entry.offset, entry.length);
}
// A symbol, or an ambiguous name that is one, matches only as written.
constexpr bool isSymbol(const IndexEntry& entry) {
  return entry.list == NameList::Symbols ||
         (entry.list == NameList::Ambiguous && kAmbiguousNames[entry.item].symbol);
}

constexpr bool foldedLess(std::string_view a, std::string_view b) {
  for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
    const char x = lowerAscii(a[k]), y = lowerAscii(b[k]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  return a.size() < b.size();
}

constexpr std::size_t kIndexSize = [] {
  std::size_t count = std::size(kAmbiguousNames);
  for (const UnitRow& row : kUnitRows) count += 1 + countNames(row.symbols) + countNames(row.names);
  return count;
}();

constexpr std::array<IndexEntry, kIndexSize> kIndex = [] {
  // Sorted with each entry's name beside it, then kept without.
  struct Named {
    IndexEntry entry;
    std::string_view name;
  };
  std::array<Named, kIndexSize> named{};
  std::size_t k = 0;
  // The entry of `name`, which lies in the text `list` of `item`; the
  // narrow fields hold every row and name (a wider one stops the build).
  const auto entry = [](std::size_t item, NameList list, std::string_view name) {
    const std::string_view text = listOf(static_cast<std::uint16_t>(item), list);
    const auto offset = static_cast<std::size_t>(name.data() - text.data());
    if (item > UINT16_MAX || offset > UINT16_MAX || name.size() > UINT8_MAX) {
      throw "a unit's name lies beyond the index's fields";  // NOLINT: a constant expression's error
    }
    return Named{{static_cast<std::uint16_t>(item), list, static_cast<std::uint16_t>(offset),
                  static_cast<std::uint8_t>(name.size())},
                 name};
  };
  for (std::size_t r = 0; r < std::size(kUnitRows); ++r) {
    named[k++] = entry(r, NameList::Caption, kUnitRows[r].caption);
    forEachName(kUnitRows[r].symbols,
                [&](std::string_view name) { named[k++] = entry(r, NameList::Symbols, name); });
    forEachName(kUnitRows[r].names,
                [&](std::string_view name) { named[k++] = entry(r, NameList::Names, name); });
  }
  for (std::size_t a = 0; a < std::size(kAmbiguousNames); ++a) {
    named[k++] = entry(a, NameList::Ambiguous, kAmbiguousNames[a].name);
  }
  std::sort(named.begin(), named.end(),
            [](const Named& x, const Named& y) { return foldedLess(x.name, y.name); });
  std::array<IndexEntry, kIndexSize> index{};
  for (std::size_t j = 0; j < index.size(); ++j) index[j] = named[j].entry;
  return index;
}();

}  // namespace

bool sameUnitName(std::string_view a, std::string_view b) {
  return sameName(a, b);
}

std::span<const UnitId> UnitNames::units() {
  return kUnits;
}

std::vector<std::string_view> UnitNames::names(UnitId unit) {
  const UnitRow& row = UnitCatalogue::row(unit.category, unit.index);
  std::vector<std::string_view> names;
  const auto add = [&](std::string_view name) { names.push_back(name); };
  forEachName(row.symbols, add);
  forEachName(row.names, add);
  return names;
}

std::span<const AmbiguousName> UnitNames::ambiguous() {
  return kAmbiguous;
}

UnitNameMatch UnitNames::find(std::string_view name) {
  if (name.empty()) return {};
  const auto first = std::partition_point(kIndex.begin(), kIndex.end(), [name](const IndexEntry& e) {
    return foldedLess(nameOf(e), name);
  });
  for (auto entry = first; entry != kIndex.end() && sameName(nameOf(*entry), name); ++entry) {
    if (isSymbol(*entry) && nameOf(*entry) != name) continue;  // a symbol only as written
    if (entry->list != NameList::Ambiguous) {
      return {UnitNameMatch::Kind::Unit, kUnits[entry->item], nullptr};
    }
    return {UnitNameMatch::Kind::Ambiguous, {}, &kAmbiguous[entry->item]};
  }
  return {};
}

}  // namespace velunor
