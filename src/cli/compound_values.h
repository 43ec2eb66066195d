// Values of several parts and results in several units, as people write
// heights, weights and times: "5 ft 11 in", "5'11\"", "4'2-1/4\"", "1 h 30
// min"; "ft;in", "h;min;s".
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velunor {

// One part of a value: its number and its unit's name, as typed.
struct ValuePart {
  std::string value;
  std::string unit;
};

// Feet and inches as builders write them: "5'11\"", "6'", "11\"", "4'2-1/4\""
// or "4'2 1/4\"" (a fraction of an inch whose denominator is a power of two,
// up to 1/1024), with "." or `separator` in the numbers; nothing for any
// other word.
std::optional<std::vector<ValuePart>> readFeetAndInches(std::string_view word, char separator);

// The units of a result in several units, "ft;in" as {"ft", "in"}; nothing
// for a name without ";".
std::vector<std::string> unitsOfResult(std::string_view to);

// A result of `value` in the last of several units, written in all of them
// ("5 ft 10.8661417322835 in"): each part but the last a whole number,
// counted down from the largest unit; the last rounded as any result
// (`writeLast`). `ratios[k]` is unit k in unit k + 1. A last part that
// rounds up to a whole unit above carries into it.
std::string writeInParts(double value, std::span<const double> ratios,
                         std::span<const std::string> names,
                         const std::function<std::string(double)>& writeLast);

}  // namespace velunor
