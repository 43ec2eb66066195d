#include "cli/command_options.h"

#include <string_view>

#include "cli/convert_command.h"
#include "core/unit_catalogue.h"
#include "core/unit_names.h"
#include "number/number_text.h"

namespace velunor {
namespace {

constexpr const char* kUsage =
    "Usage: velunor-convert [OPTIONS] FROM TO [VALUE...]\n"
    "       velunor-convert [OPTIONS] VALUE FROM [to] TO\n"
    "Converts each VALUE from unit FROM to unit TO and writes one line for each,\n"
    "as the converter window shows it. With no VALUE, reads values from standard\n"
    "input, one per line. A value may be glued to its unit (3ft m, 20°C °F), and\n"
    "\"to\", \"in\" or '->' (quoted for the shell) may stand between the units\n"
    "(3 ft to m, 3 feet in meters); elsewhere \"in\" is the inch.\n"
    "\n"
    "A value may have several parts, and a result several units, as heights,\n"
    "weights and times are written: 5 ft 11 in to cm, \"5'11\\\"\" cm, \"4'2-1/4\\\"\" in\n"
    "(a fraction of an inch over a power of two), 1 lb 3 oz kg, 1 h 30 min s;\n"
    "1.8 m \"ft;in\" writes 5 ft 10.8661417322835 in: each part but the last a whole\n"
    "number, the last rounded to 15 significant digits, carried when it rounds up\n"
    "to a whole unit above.\n"
    "\n"
    "Units go by the names of the window's lists, by their symbols and by their\n"
    "everyday names (names such as ft, m², °C, degF, lb, L, litre, US gal, km, mph,\n"
    "kPa, kWh, MiB); besides the window's categories there are Speed, Time,\n"
    "Pressure, Energy, Power and Data Size. Words are read in any case, symbols\n"
    "only in their own where case changes the unit (mL and ML, mm and Mm, Mb and\n"
    "MB). --list shows each unit with all its names. A name that could mean\n"
    "several units is refused with the units it could mean (refused names such\n"
    "as gal, fl oz, ton, pint, cup).\n"
    "\n"
    "Options:\n"
    "  --decimal-separator=C  decimal separator for reading and writing\n"
    "                         (default: the locale's, or \".\")\n"
    "  --round-trip           write the shortest text that reads back as the same double\n"
    "  --exact                the correctly rounded result: the double nearest the exact\n"
    "                         conversion of the value as typed, by the units' defining\n"
    "                         values (the survey foot 1200/3937 m), shown in 15 digits\n"
    "                         rounded from the exact value (below the normal range\n"
    "                         too), any exponent read; without it, the window's own\n"
    "                         arithmetic, whose last bit may differ, and its range\n"
    "                         (1e-6000 is no number there: exponents stop at 500)\n"
    "  --list                 list the categories, their units and the units' names\n"
#ifdef _WIN32
    "  -h, --help, /?         show this help\n"
#else
    "  -h, --help             show this help\n"
#endif
    "  --version              show the version\n"
    "  --                     end of options\n"
    "\n"
    "Exit status: 0 when every value converted, 1 when any failed, 2 for a usage\n"
    "error (an unknown or an ambiguous unit among them),\n"
    "3 when the output could not be written, 4 when the values could not be read.\n"
    "3: a write failed or took nothing; the run ends there (an output left\n"
    "non-blocking is waited for). 4: a read failed, or a line was too long to hold\n"
    "in memory (only --exact holds a line whole; otherwise a line of any length is\n"
    "read); the lines before it are answered first.\n";

// Each category, then each of its units with its names ("  Feet: ft, foot"),
// then, after a blank line, the names refused with the units they could mean.
void listUnits(std::ostream& out) {
  for (const Category category : UnitCatalogue::allCategories) {
    out << UnitCatalogue::caption(category) << '\n';
    for (UnitIndex index = 0; index < UnitCatalogue::allUnitCount(category); ++index) {
      out << "  " << UnitCatalogue::unitName(category, index) << ':';
      const char* separator = " ";
      for (std::string_view name : UnitNames::names({category, index})) {
        out << separator << name;
        separator = ", ";
      }
      out << '\n';
    }
  }
  out << "\nRefused as ambiguous:\n";
  for (const AmbiguousName& ambiguous : UnitNames::ambiguous()) {
    out << "  " << ambiguous.name << ':';
    const char* separator = " ";
    for (UnitId unit : ambiguous.units) {
      out << separator << UnitCatalogue::unitName(unit.category, unit.index);
      separator = ", ";
    }
    out << '\n';
  }
}

}  // namespace

std::optional<int> readCommandOptions(const std::vector<std::string>& args, CommandOptions& options,
                                      ResultOutput& output) {
  std::ostream& out = output.stream();
  std::ostream& err = output.error();
  bool optionsEnded = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    const bool help = arg == "-h"
#ifdef _WIN32
                      || arg == "/?"
#endif
        ;
    if (!optionsEnded && help) {
      out << kUsage;
      return output.finish("the help");
    }
    if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      options.positional.push_back(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const bool valueGiven = equals != std::string::npos;
    if (name == "--decimal-separator") {
      if (!valueGiven && k + 1 == args.size()) {
        err << "velunor-convert: --decimal-separator needs a single character\n";
        return kUsageErrorStatus;
      }
      const std::string value = valueGiven ? arg.substr(equals + 1) : args[++k];
      if (value.size() != 1) {
        err << "velunor-convert: --decimal-separator needs a single character\n";
        return kUsageErrorStatus;
      }
      if (!isUsableDecimalSeparator(value[0])) {
        err << "velunor-convert: \"" << value << "\" cannot be the decimal separator: "
            << "digits, \"+\", \"-\", \"e\", \"E\", blanks, control characters and non-ASCII "
            << "bytes would make numbers ambiguous\n";
        return kUsageErrorStatus;
      }
      options.separator = value[0];
      continue;
    }
    const bool flag = name == "--help" || name == "--version" || name == "--list" ||
                      name == "--round-trip" || name == "--exact";
    if (flag && valueGiven) {
      err << "velunor-convert: option " << name << " takes no value" << kSeeHelp;
      return kUsageErrorStatus;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help") {
      out << kUsage;
      return output.finish("the help");
    } else if (arg == "--version") {
      out << "velunor-convert " VELUNOR_VERSION "\n";
      return output.finish("the version");
    } else if (arg == "--list") {
      listUnits(out);
      return output.finish("the list");
    } else if (arg == "--round-trip") {
      options.roundTrip = true;
    } else if (arg == "--exact") {
      options.exact = true;
    } else {
      err << "velunor-convert: unknown option " << name << kSeeHelp;
      return kUsageErrorStatus;
    }
  }
  return std::nullopt;
}

}  // namespace velunor
