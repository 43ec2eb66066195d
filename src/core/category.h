// The five measurement categories, in the order of the window's tab pages.
#pragma once

namespace velunor {

enum class Category { Area, Length, Mass, Temperature, Volume };

// Zero-based position of a unit in its category's list; the same position in
// the From and To lists names the same unit.
using UnitIndex = int;

// The size of one unit in its category's base unit.
using ConversionFactor = double;

}  // namespace velunor
