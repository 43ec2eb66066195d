// The order in which the Tab key visits a form's controls.
#pragma once

#include <algorithm>
#include <climits>

#include "form/form_types.h"

namespace velunor {

// Where a control of that tab order stands: the tab stops in their order,
// then every control that is none.
constexpr int tabRank(int tabOrder) {
  return tabOrder == form::kNoTabStop ? INT_MAX : tabOrder;
}

// Sorts `items` by the tab order `orderOf` gives each, keeping the listed
// order among equals.
template <class Items, class OrderOf>
void sortByTabOrder(Items& items, OrderOf orderOf) {
  std::stable_sort(items.begin(), items.end(), [&orderOf](const auto& a, const auto& b) {
    return tabRank(orderOf(a)) < tabRank(orderOf(b));
  });
}

}  // namespace velunor
