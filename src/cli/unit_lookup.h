// Finds units by their captions and the names of core/unit_names.h, in any
// case, and suggests names for one that is not known.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/unit_names.h"

namespace velunor {

using UnitRef = UnitId;

// The unit `name` means; nothing for a name that is unknown or ambiguous.
std::optional<UnitRef> findUnit(std::string_view name);

// Whether `name` is a caption, a name or an ambiguous name.
bool isUnitName(std::string_view name);

// The names nearest to `name` by edit distance, closest first, each once
// whatever its case; an ambiguous name near it gives the captions of the
// units it could mean, each of which is taken.
std::vector<std::string> closestUnitNames(std::string_view name, std::size_t count);

}  // namespace velunor
