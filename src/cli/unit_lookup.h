// Finds units by the names the window's lists show, regardless of case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/category.h"

namespace velunor {

struct UnitRef {
  Category category;
  UnitIndex index;
};

std::optional<UnitRef> findUnit(std::string_view name);

// The known names nearest to `name` by edit distance, closest first.
std::vector<std::string> closestUnitNames(std::string_view name, std::size_t count);

}  // namespace velunor
