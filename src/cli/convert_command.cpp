#include "cli/convert_command.h"

#include <algorithm>
#include <array>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/command_forms.h"
#include "cli/command_options.h"
#include "cli/compound_values.h"
#include "cli/number_line.h"
#include "cli/result_output.h"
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

// The conversion the words ask for, its units found and checked.
struct Conversion {
  ConversionWords words;
  UnitRef from{}, to{};
  std::vector<UnitRef> partUnits;  // the units of a value's parts, FROM's first
  // A result in several units ("ft;in"), the largest first, the value in
  // the last; empty for a result in TO alone.
  std::vector<std::string> resultNames;
  std::vector<UnitRef> resultUnits;
  std::vector<double> ratios;  // each unit of such a result in the next
};

// Finds every unit the words name: FROM, TO or the units of a result, and
// those of a value's later parts. False after a line on `err` for each word
// that is no unit, and the pointer to --list once.
bool findUnits(Conversion& conversion, const std::vector<std::string>& positional,
               char separator, std::ostream& err) {
  const ConversionWords& words = conversion.words;
  const std::string example = fourWordExample(positional, separator);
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
    return false;
  }
  // TO may be several units ("ft;in"): the value goes into the last one.
  conversion.resultNames = unitsOfResult(words.to);
  bool allKnown = from.has_value();
  for (const std::string& name : conversion.resultNames) {
    const auto unit = lookUp(name, example, err);
    allKnown = allKnown && unit.has_value();
    if (unit) conversion.resultUnits.push_back(*unit);
  }
  if (from) conversion.partUnits.push_back(*from);
  for (std::size_t k = 1; k < words.parts.size(); ++k) {
    const auto unit = lookUp(words.parts[k].unit, example, err);
    allKnown = allKnown && unit.has_value();
    if (unit) conversion.partUnits.push_back(*unit);
  }
  std::optional<UnitRef> to;
  if (conversion.resultNames.empty()) {
    to = lookUp(words.to, example, err);
  } else if (!conversion.resultUnits.empty()) {
    to = conversion.resultUnits.back();
  }
  if (!allKnown || !to) {
    err << "velunor-convert --list shows every unit with its names.\n";
    return false;
  }
  conversion.from = *from;
  conversion.to = *to;
  return true;
}

// Whether the units found make one conversion: no words after it, one
// category, parts only where a category is linear, the units of a result
// from the largest down. False after a line on `err` that says why.
bool checkConversion(Conversion& conversion, std::ostream& err) {
  const ConversionWords& words = conversion.words;
  const UnitRef from = conversion.from;
  if (!words.extra.empty()) {
    std::string extra;
    for (const std::string& word : words.extra) extra.append(extra.empty() ? "" : " ").append(word);
    err << "velunor-convert: \"" << extra << "\" after the conversion \"" << words.conversion
        << "\": one conversion a run; several values go after the units, as in \"velunor-convert "
        << words.from << ' ' << words.to << " 3 4\"" << kSeeHelp;
    return false;
  }
  if (from.category != conversion.to.category) {
    err << "velunor-convert: cannot convert " << describe(from) << " to "
        << describe(conversion.to) << ": the units belong to different categories\n";
    return false;
  }
  for (const std::vector<UnitRef>* units : {&conversion.partUnits, &conversion.resultUnits}) {
    for (const UnitRef unit : *units) {
      if (unit.category == from.category) continue;
      err << "velunor-convert: cannot convert " << describe(from) << " with " << describe(unit)
          << ": the units belong to different categories\n";
      return false;
    }
  }
  const bool inParts = words.parts.size() > 1 || !conversion.resultUnits.empty();
  if (inParts && !UnitCatalogue::isLinear(from.category)) {
    err << "velunor-convert: a temperature is written on one scale, not in parts" << kSeeHelp;
    return false;
  }
  const std::vector<UnitRef>& units = conversion.resultUnits;
  for (std::size_t k = 0; k + 1 < units.size(); ++k) {
    const ExactConverter ratio(from.category, units[k].index, units[k + 1].index);
    conversion.ratios.push_back(ratio.convert(readDecimalNumber("1", '.')).value);
    if (!(conversion.ratios.back() > 1)) {
      err << "velunor-convert: the units of \"" << words.to
          << "\" go from the largest to the smallest, as in \"ft;in\"" << kSeeHelp;
      return false;
    }
  }
  return true;
}

// The conversion the positional words ask for, or nothing after the lines
// on `err` that say why not (a usage error).
std::optional<Conversion> readConversion(const CommandOptions& options, std::ostream& err) {
  Conversion conversion;
  if (!options.positional.empty()) {
    conversion.words = readConversionWords(options.positional, options.separator);
  }
  if (conversion.words.to.empty() && !conversion.words.missingTo) {
    err << "velunor-convert: FROM and TO units are needed" << kSeeHelp;
    return std::nullopt;
  }
  if (!findUnits(conversion, options.positional, options.separator, err) ||
      !checkConversion(conversion, err)) {
    return std::nullopt;
  }
  return conversion;
}

// A converted value's line, written at `line`, which has room for
// kNumberLineSize characters; returns its end.
char* writeNumberLine(char* line, double value, const CommandOptions& options) {
  char* end = options.roundTrip ? writeShortestNumberTo(line, value, options.separator)
                                : writeNumberTo(line, value, options.separator);
  *end++ = '\n';
  return end;
}

// A result's text in one unit, as the options write it: its line without
// the newline.
std::string resultText(double value, const CommandOptions& options) {
  std::array<char, kNumberLineSize> line;
  char* end = writeNumberLine(line.data(), value, options);
  return std::string(line.data(), end - 1);
}

// A result's text in the conversion's unit or units.
std::string resultLine(double value, const Conversion& conversion, const CommandOptions& options) {
  if (conversion.resultUnits.empty()) return resultText(value, options);
  return writeInParts(value, conversion.ratios, conversion.resultNames,
                      [&options](double part) { return resultText(part, options); });
}

// The same for a correctly rounded result: its 15 digits are rounded from
// the exact value, not from the double.
char* writeExactLine(char* line, const ExactResult& result, const CommandOptions& options) {
  if (options.roundTrip || !result.hasDigits) return writeNumberLine(line, result.value, options);
  char* end =
      writeDigitsTo(line, result.value < 0, result.digits, result.exponent, options.separator);
  *end++ = '\n';
  return end;
}

// One value of several parts ("5 ft 11 in"), in one line; the status as for
// one value.
int answerParts(const Conversion& conversion, const CommandOptions& options,
                ResultOutput& output) {
  const std::vector<ValuePart>& parts = conversion.words.parts;
  std::vector<UnitIndex> indexes;
  indexes.reserve(conversion.partUnits.size());
  for (const UnitRef unit : conversion.partUnits) indexes.push_back(unit.index);
  const UnitRef to = conversion.to;
  std::string line;
  int status = kConvertedStatus;
  try {
    double value = 0;
    if (options.exact) {
      std::vector<DecimalNumber> numbers;
      numbers.reserve(parts.size());
      for (const ValuePart& part : parts) {
        numbers.push_back(readDecimalNumber(part.value, options.separator));
      }
      const ExactResult result = convertSumExactly(to.category, numbers, indexes, to.index);
      if (result.kind == ExactResult::Kind::Overflow) throw EOverflow();
      value = result.value;
    } else {
      std::vector<double> values;
      values.reserve(parts.size());
      for (const ValuePart& part : parts) values.push_back(readNumber(part.value, options.separator));
      value = convertSum(to.category, values, indexes, to.index);
    }
    line = resultLine(value, conversion, options);
  } catch (const EConvertError&) {
    line = messageFor(TypedValueAnswer::Kind::NotANumber);
    status = kValueFailedStatus;
  } catch (const EOverflow&) {
    line = messageFor(TypedValueAnswer::Kind::Overflow);
    status = kValueFailedStatus;
  }
  if (!output.line(line)) return output.failed("the results");
  const int written = output.finish("the results");
  return written != kConvertedStatus ? written : status;
}

// One line out for every value in, in order, as the page's input-change
// event answers it: the values of the words, or else the lines of `in`. A
// failed write ends the run; a failed read, or a line too long to hold,
// ends it after the lines before it have gone out.
int answerValues(const Conversion& conversion, const CommandOptions& options, std::istream& in,
                 BlockSource* blocks, ResultOutput& output) {
  constexpr const char* kResults = "the results";
  const UnitRef from = conversion.from;
  const std::optional<ExactConverter> exact =
      options.exact ? std::optional<ExactConverter>(std::in_place, from.category, from.index,
                                                    conversion.to.index)
                    : std::nullopt;
  bool anyFailed = false;
  const auto answer = [&](std::string_view value) {
    const TypedValueAnswer typed =
        answerTypedValue(value, options.separator, from.category, from.index,
                         conversion.to.index, exact ? &*exact : nullptr);
    const double result = exact ? typed.exact.value : typed.result;
    if (typed.kind != TypedValueAnswer::Kind::Result) {
      anyFailed = true;
      return output.line(messageFor(typed.kind));
    }
    if (!conversion.resultUnits.empty()) return output.line(resultLine(result, conversion, options));
    return output.numberLine([&](char* line) {
      return exact ? writeExactLine(line, typed.exact, options)
                   : writeNumberLine(line, typed.result, options);
    });
  };
  if (!conversion.words.values.empty()) {
    for (const std::string& value : conversion.words.values) {
      if (!answer(value)) return output.failed(kResults);
    }
  } else {
    // A line longer than an input block is kept whole for --exact, and
    // otherwise as what reading its number needs, in bounded memory.
    NumberLine summary(options.separator);
    LineReader lines(in, blocks, exact ? nullptr : &summary);
    std::string_view text;
    std::error_code error;
    try {
      while (lines.next(text)) {
        if (!answer(text)) return output.failed(kResults);
      }
      error = lines.error();
    } catch (const std::bad_alloc&) {
      // A line held whole whose exact answer needs more memory than is left.
      error = std::make_error_code(std::errc::not_enough_memory);
    }
    // A failed read is no end of input, nor a line too long to hold: the
    // lines answered so far go out, then the reason, and the run fails.
    if (error) {
      if (!output.flush()) return output.failed(kResults);
      output.error() << "velunor-convert: cannot read the values: " << error.message() << '\n';
      return kReadFailedStatus;
    }
  }
  if (!output.flush()) return output.failed(kResults);
  return anyFailed ? kValueFailedStatus : kConvertedStatus;
}

}  // namespace

int runConvertCommand(const std::vector<std::string>& args, char localeSeparator,
                      const CommandStreams& streams) {
  ResultOutput output(streams.out, streams.err, streams.outFile, streams.outErrors);
  // 1. The options; the help, the version and the list end the run there.
  CommandOptions options{localeSeparator, false, false, {}};
  if (const std::optional<int> ended = readCommandOptions(args, options, output)) {
    return *ended;
  }
  // 2. The conversion the words ask for: which words are the units and
  //    which the values, both units of one category.
  const std::optional<Conversion> conversion = readConversion(options, streams.err);
  if (!conversion) return kUsageErrorStatus;
  // 3. The answers: one line for a value of several parts, or one line
  //    for each value.
  if (conversion->words.parts.size() > 1) return answerParts(*conversion, options, output);
  return answerValues(*conversion, options, streams.in, streams.inBlocks, output);
}

int runConvertCommand(const std::vector<std::string>& args, char localeSeparator, std::istream& in,
                      std::ostream& out, std::ostream& err) {
  return runConvertCommand(args, localeSeparator, CommandStreams{in, out, err});
}

}  // namespace velunor
