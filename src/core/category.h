// The measurement categories: the five of the window's tab pages first, in
// their order, then those only the command line knows.
#pragma once

namespace velunor {

enum class Category {
  Area,
  Length,
  Mass,
  Temperature,
  Volume,
  Speed,
  Time,
  Pressure,
  Energy,
  Power,
  DataSize,
};

// Zero-based position of a unit in its category: the window's units first,
// at their positions in its lists, so that the same position in the From
// and To lists names the same unit; then the command line's own.
using UnitIndex = int;

// The size of one unit in its category's base unit.
using ConversionFactor = double;

}  // namespace velunor
