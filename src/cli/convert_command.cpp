#include "cli/convert_command.h"

#include <algorithm>
#include <array>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/standard_streams.h"
#include "cli/unit_lookup.h"
#include "core/exceptions.h"
#include "core/unit_catalogue.h"
#include "core/unit_names.h"
#include "number/number_text.h"
#include "page/typed_value.h"

namespace velunor {
namespace {

constexpr const char* kUsage =
    "Usage: velunor-convert [OPTIONS] FROM TO [VALUE...]\n"
    "       velunor-convert [OPTIONS] VALUE FROM TO\n"
    "Converts each VALUE from unit FROM to unit TO and writes one line for each,\n"
    "as the converter window shows it. With no VALUE, reads values from standard\n"
    "input, one per line.\n"
    "\n"
    "Units go by the names of the window's lists, by their symbols and by their\n"
    "everyday names, in any case (names such as ft, m², °C, degF, lb, L, litre,\n"
    "US gal); --list shows each unit with all its names. A name that could mean\n"
    "two units is refused with the units it could mean (refused names such as\n"
    "gal, fl oz, ton).\n"
    "\n"
    "Options:\n"
    "  --decimal-separator C  decimal separator for reading and writing\n"
    "                         (default: the locale's, or \".\")\n"
    "  --round-trip           write the shortest text that reads back as the same double\n"
    "  --list                 list the categories, their units and the units' names\n"
    "  --help                 show this help\n"
    "  --version              show the version\n"
    "  --                     end of options\n"
    "\n"
    "Exit status: 0 when every value converted, 1 when any failed, 2 for a usage\n"
    "error (an unknown or an ambiguous unit among them),\n"
    "3 when the output could not be written, 4 when the values could not be read.\n";

struct Options {
  char separator;
  bool roundTrip = false;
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
  return out.flush() ? 0 : writeFailed(out, err, what);
}

// Each category, then each of its units with its names ("  Feet: ft, foot"),
// then, after a blank line, the names refused with the units they could mean.
void listUnits(std::ostream& out) {
  Category category = UnitNames::units().front().unit.category;
  out << UnitCatalogue::caption(category) << '\n';
  for (const UnitNameEntry& entry : UnitNames::units()) {
    if (entry.unit.category != category) {
      category = entry.unit.category;
      out << UnitCatalogue::caption(category) << '\n';
    }
    out << "  " << UnitCatalogue::unitName(category, entry.unit.index) << ':';
    const char* separator = " ";
    for (std::string_view name : entry.names) {
      out << separator << name;
      separator = ", ";
    }
    out << '\n';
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

std::optional<UnitRef> lookUp(const std::string& name, std::ostream& err) {
  const UnitNameMatch match = UnitNames::find(name);
  if (match.kind == UnitNameMatch::Kind::Unit) return match.unit;
  if (match.kind == UnitNameMatch::Kind::Ambiguous) {
    err << "velunor-convert: \"" << name << "\" is ambiguous:";
    const char* separator = " ";
    for (UnitId unit : match.ambiguous->units) {
      err << separator << UnitCatalogue::unitName(unit.category, unit.index);
      separator = ", ";
    }
  } else {
    err << "velunor-convert: unknown unit \"" << name << "\"; closest known names:";
    const char* separator = " ";
    for (const std::string& known : closestUnitNames(name, 3)) {
      err << separator << '"' << known << '"';
      separator = ", ";
    }
  }
  err << "\nvelunor-convert --list shows every unit with its names.\n";
  return std::nullopt;
}

// Whether `text` is a number, within a double's range or not.
bool readsAsNumber(std::string_view text, char separator) {
  try {
    readNumber(text, separator);
    return true;
  } catch (const EOverflow&) {
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// Whether three words were meant as "VALUE FROM TO" rather than "FROM TO
// VALUE": when more of the two words in its unit places are names (units or
// ambiguous ones), or as many and the first word is a number and the last is
// not. So "1 gallons liters" is refused for "gallons", and "1 liters galons"
// and "galons liters 1" both for "galons", never for "1".
bool valueComesFirst(const std::vector<std::string>& words, char separator) {
  if (words.size() != 3) return false;
  const int valueFirst = int{isUnitName(words[1])} + int{isUnitName(words[2])};
  const int valueLast = int{isUnitName(words[0])} + int{isUnitName(words[1])};
  if (valueFirst != valueLast) return valueFirst > valueLast;
  return readsAsNumber(words[0], separator) && !readsAsNumber(words[2], separator);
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
      return finishOutput(out, err, "the help");
    } else if (arg == "--version") {
      out << "velunor-convert 1.0\n";
      return finishOutput(out, err, "the version");
    } else if (arg == "--list") {
      listUnits(out);
      return finishOutput(out, err, "the list");
    } else if (arg == "--round-trip") {
      options.roundTrip = true;
    } else if (arg == "--decimal-separator") {
      if (k + 1 == args.size() || args[k + 1].size() != 1) {
        err << "velunor-convert: --decimal-separator needs a single character\n";
        return 2;
      }
      if (!isUsableDecimalSeparator(args[k + 1][0])) {
        err << "velunor-convert: \"" << args[k + 1] << "\" cannot be the decimal separator: "
            << "digits, \"+\", \"-\", \"e\", \"E\", blanks, control characters and non-ASCII "
            << "bytes would make numbers ambiguous\n";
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
  //    is a number, so the two cannot be confused when the units are known.
  auto& positional = options.positional;
  if (valueComesFirst(positional, options.separator)) {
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
  const auto answer = [&](std::string_view value) {
    const TypedValueAnswer typed =
        answerTypedValue(value, options.separator, from->category, from->index, to->index);
    if (typed.kind != TypedValueAnswer::Kind::Result) {
      anyFailed = true;
      message = messageFor(typed.kind);
      message.push_back('\n');
      return put(message.data(), message.size());
    }
    if (file == nullptr) {
      const char* end = writeNumberLine(number.data(), typed.result, options);
      return put(number.data(), static_cast<std::size_t>(end - number.data()));
    }
    char* const line = file->room(kNumberLineSize);
    if (line == nullptr) {
      out.setstate(std::ios::badbit);
      return false;
    }
    file->commit(static_cast<std::size_t>(writeNumberLine(line, typed.result, options) - line));
    return true;
  };
  constexpr const char* kResults = "the results";
  if (options.positional.size() > 2) {
    for (std::size_t k = 2; k < options.positional.size(); ++k) {
      if (!answer(options.positional[k])) return writeFailed(out, err, kResults);
    }
  } else {
    LineReader lines(in);
    std::string_view text;
    while (lines.next(text)) {
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      if (!answer(text)) return writeFailed(out, err, kResults);
    }
    // 5. A failed read is no end of input: the lines answered so far go out,
    //    then the reason, and the run fails.
    if (const std::error_code error = lines.error()) {
      if (!out.flush()) return writeFailed(out, err, kResults);
      err << "velunor-convert: cannot read the values: " << error.message() << '\n';
      return kReadFailedStatus;
    }
  }
  if (!out.flush()) return writeFailed(out, err, kResults);
  return anyFailed ? 1 : 0;
}

}  // namespace velunor
