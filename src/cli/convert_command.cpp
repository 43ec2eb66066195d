#include "cli/convert_command.h"

#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "cli/unit_lookup.h"
#include "core/convert.h"
#include "core/exceptions.h"
#include "core/unit_catalogue.h"
#include "page/conversion_page.h"
#include "page/number_text.h"
#include "page/report_text.h"

namespace velunor {
namespace {

constexpr const char* kUsage =
    "Usage: velunor-convert [OPTIONS] FROM TO [VALUE...]\n"
    "       velunor-convert [OPTIONS] VALUE FROM TO\n"
    "Converts each VALUE from unit FROM to unit TO and writes one line for each,\n"
    "as the converter window shows it. With no VALUE, reads values from standard\n"
    "input, one per line. Unit names are those of the window's lists, in any case.\n"
    "\n"
    "Options:\n"
    "  --decimal-separator C  decimal separator for reading and writing\n"
    "                         (default: the locale's, or \".\")\n"
    "  --round-trip           write the shortest text that reads back as the same double\n"
    "  --list                 list the categories and their units\n"
    "  --help                 show this help\n"
    "  --version              show the version\n"
    "  --                     end of options\n"
    "\n"
    "Exit status: 0 when every value converted, 1 when any failed, 2 for a usage error.\n";

struct Options {
  char separator;
  bool roundTrip = false;
  std::vector<std::string> positional;
};

// One value as the page's input-change event answers it. Returns whether it converted.
bool convertOne(const std::string& text, UnitRef from, UnitRef to, const Options& options,
                std::string& line) {
  if (text.empty()) {
    line = kNoInputMessage;
    return false;
  }
  try {
    const double value = readNumber(text, options.separator);
    const double result = convertValue(from.category, value, from.index, to.index);
    line = options.roundTrip ? writeShortestNumber(result, options.separator)
                             : writeNumber(result, options.separator);
    return true;
  } catch (const EConvertError&) {
    line = kInvalidInputMessage;
  } catch (const EOverflow& e) {
    line = reportText(e.what());
  }
  return false;
}

void listUnits(std::ostream& out) {
  for (Category category : UnitCatalogue::categories) {
    out << UnitCatalogue::caption(category) << '\n';
    for (UnitIndex i = 0; i < UnitCatalogue::unitCount(category); ++i) {
      out << "  " << UnitCatalogue::unitName(category, i) << '\n';
    }
  }
}

std::optional<UnitRef> lookUp(const std::string& name, std::ostream& err) {
  if (auto unit = findUnit(name)) return unit;
  err << "velunor-convert: unknown unit \"" << name << "\"; closest known names:";
  const char* separator = " ";
  for (const std::string& known : closestUnitNames(name, 3)) {
    err << separator << '"' << known << '"';
    separator = ", ";
  }
  err << "\nvelunor-convert --list shows every unit.\n";
  return std::nullopt;
}

std::string describe(UnitRef unit) {
  return "\"" + std::string(UnitCatalogue::unitName(unit.category, unit.index)) + "\" (" +
         std::string(UnitCatalogue::caption(unit.category)) + ")";
}

}  // namespace

int runConvertCommand(const std::vector<std::string>& args, char localeSeparator, std::istream& in,
                      std::ostream& out, std::ostream& err) {
  // 1. Options, up to "--"; a value that begins with a single "-" is a value.
  Options options{localeSeparator, false, {}};
  bool optionsEnded = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      options.positional.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help") {
      out << kUsage;
      return 0;
    } else if (arg == "--version") {
      out << "velunor-convert 1.0\n";
      return 0;
    } else if (arg == "--list") {
      listUnits(out);
      return 0;
    } else if (arg == "--round-trip") {
      options.roundTrip = true;
    } else if (arg == "--decimal-separator") {
      if (k + 1 == args.size() || args[k + 1].size() != 1) {
        err << "velunor-convert: --decimal-separator needs a single character\n";
        return 2;
      }
      options.separator = args[++k][0];
    } else {
      err << "velunor-convert: unknown option " << arg << "\n" << kUsage;
      return 2;
    }
  }
  if (options.positional.size() < 2) {
    err << "velunor-convert: FROM and TO units are needed\n" << kUsage;
    return 2;
  }

  // 2. "VALUE FROM TO" reads as naturally as "FROM TO VALUE"; no unit name
  //    is a number, so the two cannot be confused.
  auto& positional = options.positional;
  if (positional.size() == 3 && !findUnit(positional[0]) && findUnit(positional[1]) &&
      findUnit(positional[2])) {
    std::rotate(positional.begin(), positional.begin() + 1, positional.end());
  }

  // 3. Both units, of one category.
  const auto from = lookUp(options.positional[0], err);
  const auto to = lookUp(options.positional[1], err);
  if (!from || !to) return 2;
  if (from->category != to->category) {
    err << "velunor-convert: cannot convert " << describe(*from) << " to " << describe(*to)
        << ": the units belong to different categories\n";
    return 2;
  }

  // 4. One line out for every value in, in order.
  bool anyFailed = false;
  std::string line;
  const auto answer = [&](const std::string& value) {
    anyFailed |= !convertOne(value, *from, *to, options, line);
    out << line << '\n';
  };
  if (options.positional.size() > 2) {
    for (std::size_t k = 2; k < options.positional.size(); ++k) answer(options.positional[k]);
  } else {
    std::string value;
    while (std::getline(in, value)) {
      if (!value.empty() && value.back() == '\r') value.pop_back();
      answer(value);
    }
  }
  out.flush();
  return anyFailed ? 1 : 0;
}

}  // namespace velunor
