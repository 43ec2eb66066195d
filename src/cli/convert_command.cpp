#include "cli/convert_command.h"

#include <algorithm>
#include <array>
#include <functional>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/command_forms.h"
#include "cli/compound_values.h"
#include "cli/number_line.h"
#include "cli/standard_streams.h"
#include "cli/unit_lookup.h"
#include "core/convert.h"
#include "core/exact_conversion.h"
#include "core/exceptions.h"
#include "core/unit_catalogue.h"
#include "core/unit_names.h"
#include "number/number_text.h"
#include "page/typed_value.h"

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

constexpr const char* kSeeHelp = "; see velunor-convert --help\n";

struct Options {
  char separator;
  bool roundTrip = false;
  bool exact = false;
  std::vector<std::string> positional;
};

// Room for a line out: a number's text and its newline.
inline constexpr std::size_t kNumberLineSize = kMaxNumberTextSize + 1;

// A converted value's line, written at `line`, which has room for
// kNumberLineSize characters; returns its end.
char* writeNumberLine(char* line, double value, const Options& options) {
  char* end = options.roundTrip ? writeShortestNumberTo(line, value, options.separator)
                                : writeNumberTo(line, value, options.separator);
  *end++ = '\n';
  return end;
}

// The same for a correctly rounded result: its 15 digits are rounded from
// the exact value, not from the double.
char* writeExactLine(char* line, const ExactResult& result, const Options& options) {
  if (options.roundTrip || !result.hasDigits) return writeNumberLine(line, result.value, options);
  char* end =
      writeDigitsTo(line, result.value < 0, result.digits, result.exponent, options.separator);
  *end++ = '\n';
  return end;
}

// Standard output failed: one line saying why, unless the reader went away,
// which ends a filter quietly. `what` names the output ("the results").
int writeFailed(std::ostream& out, std::ostream& err, const char* what) {
  std::error_code error;
  if (const auto* source = dynamic_cast<const WriteErrorSource*>(out.rdbuf())) {
    error = source->writeError();
  }
  if (error == std::errc::broken_pipe) return kWriteFailedStatus;
  err << "velunor-convert: cannot write " << what;
  if (error) err << ": " << error.message();
  err << '\n';
  return kWriteFailedStatus;
}

// The end of a run that wrote `what` and nothing more: 0 once it is out.
int finishOutput(std::ostream& out, std::ostream& err, const char* what) {
  return out.flush() ? kConvertedStatus : writeFailed(out, err, what);
}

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

// The unit `name` means, or nothing after a line on `err` that says why.
// `example` shows the four-word form with the user's own words, for a
// connector taken for a unit.
std::optional<UnitRef> lookUp(const std::string& name, const std::string& example,
                              std::ostream& err) {
  const UnitNameMatch match = UnitNames::find(name);
  if (match.kind == UnitNameMatch::Kind::Unit) return match.unit;
  if (match.kind == UnitNameMatch::Kind::Ambiguous) {
    err << "velunor-convert: \"" << name << "\" is ambiguous:";
    const char* separator = " ";
    for (UnitId unit : match.ambiguous->units) {
      err << separator << UnitCatalogue::unitName(unit.category, unit.index);
      separator = ", ";
    }
  } else if (isConnector(name)) {
    err << "velunor-convert: \"" << name << "\" was read as a unit: write " << example;
  } else {
    err << "velunor-convert: unknown unit \"" << name << "\"; closest known names:";
    const char* separator = " ";
    for (const std::string& known : closestUnitNames(name, 3)) {
      err << separator << '"' << known << '"';
      separator = ", ";
    }
  }
  err << '\n';
  return std::nullopt;
}

// "3 ft to m" as four words or "3 ft m", with the user's value and units
// where `words` hold a value and two units.
std::string fourWordExample(const std::vector<std::string>& words, char separator) {
  std::string value = "3";
  std::vector<std::string> units;
  for (const std::string& word : words) {
    if (isUnitName(word) && !isConnector(word)) {
      units.push_back(word);
    } else if (readsAsNumber(word, separator) && value == "3") {
      value = word;
    }
  }
  if (units.size() != 2) units = {"ft", "m"};
  const auto quoted = [](const std::string& word) {
    return word.find(' ') == std::string::npos ? word : "'" + word + "'";
  };
  const std::string from = quoted(units[0]);
  const std::string to = quoted(units[1]);
  return "\"" + value + " " + from + " to " + to + "\" as four words or \"" + value + " " + from +
         " " + to + "\"";
}

std::string describe(UnitRef unit) {
  return "\"" + std::string(UnitCatalogue::unitName(unit.category, unit.index)) + "\" (" +
         std::string(UnitCatalogue::caption(unit.category)) + ")";
}

// One value of several parts ("5 ft 11 in"), in unit `to`, in one line
// written by `write`; the status as for one value.
int answerParts(const std::vector<ValuePart>& parts, const std::vector<UnitRef>& units, UnitRef to,
                bool exact, char separator, std::ostream& out, std::ostream& err,
                const std::function<std::string(double)>& write) {
  std::vector<UnitIndex> indexes;
  indexes.reserve(units.size());
  for (const UnitRef unit : units) indexes.push_back(unit.index);
  std::string line;
  int status = kConvertedStatus;
  try {
    double value = 0;
    if (exact) {
      std::vector<DecimalNumber> numbers;
      numbers.reserve(parts.size());
      for (const ValuePart& part : parts) numbers.push_back(readDecimalNumber(part.value, separator));
      const ExactResult result = convertSumExactly(to.category, numbers, indexes, to.index);
      if (result.kind == ExactResult::Kind::Overflow) throw EOverflow();
      value = result.value;
    } else {
      std::vector<double> values;
      values.reserve(parts.size());
      for (const ValuePart& part : parts) values.push_back(readNumber(part.value, separator));
      value = convertSum(to.category, values, indexes, to.index);
    }
    line = write(value);
  } catch (const EConvertError&) {
    line = messageFor(TypedValueAnswer::Kind::NotANumber);
    status = kValueFailedStatus;
  } catch (const EOverflow&) {
    line = messageFor(TypedValueAnswer::Kind::Overflow);
    status = kValueFailedStatus;
  }
  out << line << '\n';
  const int written = finishOutput(out, err, "the results");
  return written != kConvertedStatus ? written : status;
}

// The options, up to "--"; a value that begins with a single "-" is a
// value. An option's value follows it, or its "=". Fills `options`; a
// status where the run ends here (the help, the version, the list, a
// mistake), nothing where it goes on.
std::optional<int> readOptions(const std::vector<std::string>& args, Options& options,
                               std::ostream& out, std::ostream& err) {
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
      return finishOutput(out, err, "the help");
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
      return finishOutput(out, err, "the help");
    } else if (arg == "--version") {
      out << "velunor-convert " VELUNOR_VERSION "\n";
      return finishOutput(out, err, "the version");
    } else if (arg == "--list") {
      listUnits(out);
      return finishOutput(out, err, "the list");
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

}  // namespace

int runConvertCommand(const std::vector<std::string>& args, char localeSeparator, std::istream& in,
                      std::ostream& out, std::ostream& err) {
  // 1. The options.
  Options options{localeSeparator, false, false, {}};
  if (const std::optional<int> ended = readOptions(args, options, out, err)) return *ended;
  // 2. Which words are the units and which the values.
  const ConversionWords words = options.positional.empty()
                                    ? ConversionWords{}
                                    : readConversionWords(options.positional, options.separator);
  if (words.to.empty() && !words.missingTo) {
    err << "velunor-convert: FROM and TO units are needed" << kSeeHelp;
    return kUsageErrorStatus;
  }

  // 3. Both units, of one category; a word that is no unit is named, and
  //    the pointer to --list given once.
  const std::string example = fourWordExample(options.positional, options.separator);
  const auto from = lookUp(words.from, example, err);
  if (words.missingTo) {
    if (from) {
      // Another unit of its category for the example: the base unit, or
      // the first one where FROM is the base.
      const UnitIndex base = std::max(UnitCatalogue::baseUnit(from->category), 0);
      const UnitId other{from->category, from->index == base ? (base == 0 ? 1 : 0) : base};
      const std::vector<std::string_view> names = UnitNames::names(other);
      const std::string to(names.empty() ? UnitCatalogue::unitName(other.category, other.index)
                                         : names.front());
      const std::string typed = words.values.front() + ' ' + words.from;
      err << "velunor-convert: no unit to convert \"" << typed << "\" to: write \"" << typed
          << " to " << to << "\"\n";
    }
    err << "velunor-convert --list shows every unit with its names.\n";
    return kUsageErrorStatus;
  }
  // TO may be several units ("ft;in"): the value goes into the last one.
  const std::vector<std::string> resultNames = unitsOfResult(words.to);
  std::vector<UnitRef> resultUnits;
  bool allKnown = true;
  for (const std::string& name : resultNames) {
    const auto unit = lookUp(name, example, err);
    allKnown = allKnown && unit.has_value();
    if (unit) resultUnits.push_back(*unit);
  }
  std::vector<UnitRef> laterParts;  // the units of a value's parts after the first
  for (std::size_t k = 1; k < words.parts.size(); ++k) {
    const auto unit = lookUp(words.parts[k].unit, example, err);
    allKnown = allKnown && unit.has_value();
    if (unit) laterParts.push_back(*unit);
  }
  const auto to = resultNames.empty() ? lookUp(words.to, example, err)
                                      : (allKnown ? std::optional(resultUnits.back()) : std::nullopt);
  if (!from || !to || !allKnown) {
    err << "velunor-convert --list shows every unit with its names.\n";
    return kUsageErrorStatus;
  }
  std::vector<UnitRef> partUnits{*from};
  partUnits.insert(partUnits.end(), laterParts.begin(), laterParts.end());
  if (!words.extra.empty()) {
    std::string extra;
    for (const std::string& word : words.extra) extra.append(extra.empty() ? "" : " ").append(word);
    err << "velunor-convert: \"" << extra << "\" after the conversion \"" << words.conversion
        << "\": one conversion a run; several values go after the units, as in \"velunor-convert "
        << words.from << ' ' << words.to << " 3 4\"" << kSeeHelp;
    return kUsageErrorStatus;
  }
  if (from->category != to->category) {
    err << "velunor-convert: cannot convert " << describe(*from) << " to " << describe(*to)
        << ": the units belong to different categories\n";
    return kUsageErrorStatus;
  }
  for (const std::vector<UnitRef>* units : {&partUnits, &resultUnits}) {
    for (const UnitRef unit : *units) {
      if (unit.category == from->category) continue;
      err << "velunor-convert: cannot convert " << describe(*from) << " with " << describe(unit)
          << ": the units belong to different categories\n";
      return kUsageErrorStatus;
    }
  }
  const bool severalParts = words.parts.size() > 1;
  if ((severalParts || !resultUnits.empty()) && !UnitCatalogue::isLinear(from->category)) {
    err << "velunor-convert: a temperature is written on one scale, not in parts" << kSeeHelp;
    return kUsageErrorStatus;
  }
  // The units of a result from the largest down: each one in the next.
  std::vector<double> ratios;
  for (std::size_t k = 0; k + 1 < resultUnits.size(); ++k) {
    const ExactConverter ratio(from->category, resultUnits[k].index, resultUnits[k + 1].index);
    ratios.push_back(ratio.convert(readDecimalNumber("1", '.')).value);
    if (!(ratios.back() > 1)) {
      err << "velunor-convert: the units of \"" << words.to
          << "\" go from the largest to the smallest, as in \"ft;in\"" << kSeeHelp;
      return kUsageErrorStatus;
    }
  }
  const auto writeResult = [&](double value) {
    std::array<char, kNumberLineSize> text;
    char* end = options.roundTrip ? writeShortestNumberTo(text.data(), value, options.separator)
                                  : writeNumberTo(text.data(), value, options.separator);
    return std::string(text.data(), end);
  };
  if (severalParts) {
    return answerParts(words.parts, partUnits, *to, options.exact, options.separator, out, err,
                       [&](double value) {
                         return resultUnits.empty()
                                    ? writeResult(value)
                                    : writeInParts(value, ratios, resultNames, writeResult);
                       });
  }

  // 4. One line out for every value in, in order, as the page's
  //    input-change event answers it; a failed write ends the run. A
  //    number's line goes straight into the buffer of an output file of ours,
  //    into a line of its own and through the stream buffer otherwise.
  OutputFile* const file = dynamic_cast<OutputFile*>(out.rdbuf());
  bool anyFailed = false;
  std::array<char, kNumberLineSize> number;
  std::string message;
  const auto put = [&out](const char* data, std::size_t size) {
    // One call a line; a short write is a failure.
    const auto count = static_cast<std::streamsize>(size);
    if (out.rdbuf()->sputn(data, count) != count) out.setstate(std::ios::badbit);
    return static_cast<bool>(out);
  };
  const std::optional<ExactConverter> exact =
      options.exact
          ? std::optional<ExactConverter>(std::in_place, from->category, from->index, to->index)
          : std::nullopt;
  const auto answer = [&](std::string_view value) {
    const TypedValueAnswer typed =
        answerTypedValue(value, options.separator, from->category, from->index, to->index,
                         exact ? &*exact : nullptr);
    const ExactResult& exactResult = typed.exact;
    if (typed.kind != TypedValueAnswer::Kind::Result) {
      anyFailed = true;
      message = messageFor(typed.kind);
      message.push_back('\n');
      return put(message.data(), message.size());
    }
    if (!resultUnits.empty()) {  // in several units: a line of its own
      message = writeInParts(exact ? exactResult.value : typed.result, ratios, resultNames,
                             writeResult);
      message.push_back('\n');
      return put(message.data(), message.size());
    }
    const auto write = [&](char* line) {
      return exact ? writeExactLine(line, exactResult, options)
                   : writeNumberLine(line, typed.result, options);
    };
    if (file == nullptr) {
      const char* end = write(number.data());
      return put(number.data(), static_cast<std::size_t>(end - number.data()));
    }
    char* const line = file->room(kNumberLineSize);
    if (line == nullptr) {
      out.setstate(std::ios::badbit);
      return false;
    }
    file->commit(static_cast<std::size_t>(write(line) - line));
    return true;
  };
  constexpr const char* kResults = "the results";
  if (!words.values.empty()) {
    for (const std::string& value : words.values) {
      if (!answer(value)) return writeFailed(out, err, kResults);
    }
  } else {
    // A line longer than an input block is kept whole for --exact, and
    // otherwise as what reading its number needs, in bounded memory.
    NumberLine summary(options.separator);
    LineReader lines(in, exact ? nullptr : &summary);
    std::string_view text;
    std::error_code error;
    try {
      while (lines.next(text)) {
        if (!answer(text)) return writeFailed(out, err, kResults);
      }
      error = lines.error();
    } catch (const std::bad_alloc&) {
      // A line held whole whose exact answer needs more memory than is left.
      error = std::make_error_code(std::errc::not_enough_memory);
    }
    // 5. A failed read is no end of input, nor a line too long to hold: the
    //    lines answered so far go out, then the reason, and the run fails.
    if (error) {
      if (!out.flush()) return writeFailed(out, err, kResults);
      err << "velunor-convert: cannot read the values: " << error.message() << '\n';
      return kReadFailedStatus;
    }
  }
  if (!out.flush()) return writeFailed(out, err, kResults);
  return anyFailed ? kValueFailedStatus : kConvertedStatus;
}

}  // namespace velunor
