#include "cli/compound_values.h"

#include <cmath>
#include <cstdint>

#include "cli/command_forms.h"
#include "number/number_text.h"

namespace velunor {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A number of digits with at most one separator ("." or `separator`) at
// the start of `text`, taken off it; empty when there is none.
std::string takeNumber(std::string_view& text, char separator) {
  std::string number;
  bool point = false;
  while (!text.empty() &&
         (isDigit(text.front()) || (!point && (text.front() == '.' || text.front() == separator)))) {
    if (!isDigit(text.front())) {
      point = true;
      number.push_back(separator);
    } else {
      number.push_back(text.front());
    }
    text.remove_prefix(1);
  }
  return number == std::string(1, separator) ? std::string() : number;
}

// n / d as a decimal, for d a power of two up to 1024 and n below d.
std::string fractionDigits(std::uint64_t n, std::uint64_t d) {
  std::string digits;
  for (std::uint64_t rest = n; rest != 0;) {
    rest *= 10;
    digits.push_back(static_cast<char>('0' + rest / d));
    rest %= d;
  }
  return digits;
}

bool takePrefix(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::optional<std::vector<ValuePart>> readFeetAndInches(std::string_view word, char separator) {
  std::vector<ValuePart> parts;
  // 1. Feet: a number and "'" (or the prime, U+2032).
  std::string_view rest = word;
  std::string feet = takeNumber(rest, separator);
  if (!feet.empty() && (takePrefix(rest, "'") || takePrefix(rest, "\u2032"))) {
    if (rest.substr(0, 1) == "'") return std::nullopt;  // "''" after a number is inches
    parts.push_back({feet, "ft"});
  } else {
    rest = word;  // no feet: inches alone
  }
  if (rest.empty()) return parts.empty() ? std::nullopt : std::optional(parts);
  // 2. Inches: a number, perhaps with a fraction ("2-1/4", "2 1/4", "1/4"),
  //    and "\"" (or the double prime, U+2033, or two apostrophes).
  std::string inches = takeNumber(rest, separator);
  const bool whole = inches.find(separator) == std::string::npos;
  std::string_view fraction;
  if (whole && !inches.empty() && (rest.substr(0, 1) == "-" || rest.substr(0, 1) == " ")) {
    fraction = rest.substr(1);  // "2-1/4", "2 1/4"
  } else if (whole && !inches.empty() && rest.substr(0, 1) == "/") {
    fraction = std::string_view(word).substr(word.size() - rest.size() - inches.size());  // "1/4"
    inches = "0";
  }
  if (!fraction.empty()) {
    // n/d, d a power of two.
    std::uint64_t n = 0, d = 0;
    std::size_t k = 0;
    for (; k < fraction.size() && isDigit(fraction[k]) && n < 100000; ++k)
      n = n * 10 + static_cast<std::uint64_t>(fraction[k] - '0');
    if (k == 0 || k >= fraction.size() || fraction[k] != '/') return std::nullopt;
    std::size_t j = k + 1;
    for (; j < fraction.size() && isDigit(fraction[j]) && d < 100000; ++j)
      d = d * 10 + static_cast<std::uint64_t>(fraction[j] - '0');
    if (j == k + 1 || d == 0 || d > 1024 || (d & (d - 1)) != 0 || n >= d) return std::nullopt;
    const std::string digits = fractionDigits(n, d);
    if (!digits.empty()) inches.append(1, separator).append(digits);
    rest = fraction.substr(j);
  }
  if (inches.empty()) return std::nullopt;
  if (!(takePrefix(rest, "\"") || takePrefix(rest, "\u2033") || takePrefix(rest, "''")) ||
      !rest.empty())
    return std::nullopt;
  parts.push_back({inches, "in"});
  return parts;
}

std::vector<std::string> unitsOfResult(std::string_view to) {
  if (to.find(';') == std::string_view::npos) return {};
  std::vector<std::string> units;
  for (;;) {
    const std::size_t semicolon = to.find(';');
    units.emplace_back(to.substr(0, semicolon));
    if (semicolon == std::string_view::npos) break;
    to.remove_prefix(semicolon + 1);
  }
  return units;
}

std::string writeInParts(double value, std::span<const double> ratios,
                         std::span<const std::string> names,
                         const std::function<std::string(double)>& writeLast) {
  // 1. Each unit's size in the last one.
  const std::size_t n = names.size();
  std::vector<double> sizes(n, 1.0);
  for (std::size_t k = n - 1; k-- > 0;) sizes[k] = sizes[k + 1] * ratios[k];
  // 2. Whole units from the largest down; the rest is the last part.
  double rest = std::fabs(value);
  std::vector<double> counts(n - 1, 0.0);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    counts[k] = std::floor(rest / sizes[k]);
    rest -= counts[k] * sizes[k];
    if (rest < 0) {  // the quotient rounded up past a whole unit
      counts[k] -= 1;
      rest += sizes[k];
    }
  }
  // 3. A last part written as a whole unit above carries into it, and on up.
  std::string last = writeLast(rest);
  if (last == writeLast(ratios[n - 2])) {
    last = writeLast(0);
    counts[n - 2] += 1;
    for (std::size_t k = n - 2; k > 0 && counts[k] >= ratios[k - 1]; --k) {
      counts[k] = 0;
      counts[k - 1] += 1;
    }
  }
  std::string line = std::signbit(value) && value != 0 ? "-" : "";
  for (std::size_t k = 0; k + 1 < n; ++k) {
    line.append(writeNumber(counts[k], '.')).append(" ").append(names[k]).append(" ");
  }
  return line.append(last).append(" ").append(names[n - 1]);
}

}  // namespace velunor
