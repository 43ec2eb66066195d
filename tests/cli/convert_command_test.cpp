// The command in-process, through string streams: parsing, answers, messages
// and exit statuses.
#include "cli/convert_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/standard_streams.h"
#include "core/convert.h"
#include "number/number_text.h"
#include "support/bits.h"

namespace velunor {
namespace {

struct CommandRun {
  std::string out, err;
  int status;
};

CommandRun run(const std::vector<std::string>& args, const std::string& input = "",
               char locale = '.') {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = runConvertCommand(args, locale, in, out, err);
  return {out.str(), err.str(), status};
}

std::string joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += "[" + arg + "]";
  return text;
}

TEST(ConvertCommand, AnswersEachValueAsTheResultBoxWould) {
  struct Case {
    std::vector<std::string> args;
    const char* input;  // standard input
    const char* out;
    int status;
    char localeSeparator = '.';
  };
  const Case cases[] = {
      {{"Square Feet", "Square Centimeters", "3"}, "", "2787.0912\n", 0},
      {{"3", "Square Feet", "Square Centimeters"}, "", "2787.0912\n", 0},  // VALUE FROM TO
      {{"feet", "INCHES", "1"}, "", "12\n", 0},                            // any case
      {{"Miles(UK,US)", "meters", "1"}, "", "1609.344\n", 0},
      {{"Celsius", "Fahrenheit"},
       "1\n\n1e400\nabc\n",
       "33.8\nNo input\nFloating point overflow.\nInvalid Input/No Input\n",
       1},
      {{"Celsius", "Fahrenheit"}, "37\r\n-40\r\n", "98.6\n-40\n", 0},  // CRs dropped
      {{"Celsius", "Fahrenheit"}, "5", "41\n", 0},                     // no final newline
      {{"Celsius", "Fahrenheit"}, "", "", 0},                          // no input, no lines
      {{"Meters", "Centimeters", "-5", " 2 ", "1e-999"}, "", "-500\n200\n0\n", 0},  // "-5" a value
      {{"--", "Meters", "Centimeters", "-5"}, "", "-500\n", 0},
      {{"Square Miles", "Square Centimeters", "1e300"}, "", "Floating point overflow.\n", 1},
      {{"--decimal-separator", ",", "Meters", "Centimeters", "1,5", "1.5"},
       "",
       "150\nInvalid Input/No Input\n",
       1},
      {{"Meters", "Centimeters", "1,5", "0,001", "1.5"},  // a comma locale
       "",
       "150\n0,1\nInvalid Input/No Input\n",
       1,
       ','},
      {{"--round-trip", "feet", "inches", "1", "0.1"},
       "",
       "12.000000000000002\n1.2000000000000002\n",
       0},
      {{"--round-trip", "Celsius", "Fahrenheit", "x", ""},
       "",
       "Invalid Input/No Input\nNo input\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const CommandRun result = run(c.args, c.input, c.localeSeparator);
    EXPECT_EQ(c.out, result.out);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(c.status, result.status);
  }
}

TEST(ConvertCommand, UsageErrorsExitWithTwoAndExplain) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"Celsius", "Meters", "1"}, "\"Celsius\" (Temperature) to \"Meters\" (Length)"},
      {{"feat", "meters", "1"}, "unknown unit \"feat\"; closest known names: \"Feet\""},
      {{"meters"}, "FROM and TO"},
      {{"--bogus", "meters", "feet"}, "unknown option --bogus"},
      {{"--decimal-separator", "meters", "feet", "1"}, "single character"},
      {{"--decimal-separator"}, "single character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const CommandRun result = run(c.args);
    EXPECT_EQ(2, result.status);
    EXPECT_EQ("", result.out);
    EXPECT_NE(std::string::npos, result.err.find(c.mentions)) << result.err;
  }
}

// Symbols and everyday names convert as the captions do: the same unit,
// the same arithmetic.
TEST(ConvertCommand, UnitsGoByTheirSymbolsAndEverydayNames) {
  struct Case {
    std::vector<std::string> args;
    const char* out;
  };
  const Case cases[] = {
      {{"ft", "m", "3"}, "0.9144\n"},
      {{"20", "°C", "°F"}, "68\n"},  // non-ASCII symbols, value first
      {{"2", "lb", "kg"}, "0.90718474\n"},
      {{"1", "US gal", "l"}, "3.785411784\n"},  // "l" is the table's "L" in small
      {{"1", "imp gal", "L"}, "4.54609\n"},
      {{"1", "oz", "g"}, "28.349523125\n"},  // oz: the ounce of mass, not troy
      {{"1", "ozt", "g"}, "31.1034768\n"},
      {{"1", "mi", "m"}, "1609.344\n"},  // mi: the statute mile, not the nautical
      {{"1", "nmi", "m"}, "1852\n"},
      {{"1", "long ton", "lbs"}, "2240\n"},
      {{"1", "short ton", "pound"}, "2000\n"},
      {{"1", "ha", "m²"}, "10000\n"},
      {{"1", "ft³", "litres"}, "28.316846592\n"},
      {{"1", "US fl oz", "ml"}, "29.5735295625\n"},
      {{"1", "\u2103", "K"}, "274.15\n"},  // the one-character sign
      {{"273.15", "kelvin", "degF"}, "32\n"},
      {{"--round-trip", "ft", "in", "1"}, "12.000000000000002\n"},  // as "feet inches"
      {{"FT", "IN", "1", "2"}, "12\n24\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const CommandRun result = run(c.args);
    EXPECT_EQ(c.out, result.out);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(0, result.status);
  }
}

// The forms people type: a connector between the units, a value glued to its
// unit, names of several words without quotes; the forms of before stay.
TEST(ConvertCommand, TheFormsPeopleTypeConvert) {
  struct Case {
    std::vector<std::string> args;
    const char* out;
    char localeSeparator = '.';
  };
  const Case cases[] = {
      {{"3", "ft", "to", "m"}, "0.9144\n"},                // VALUE FROM to TO
      {{"3", "ft", "in", "m"}, "0.9144\n"},                // "in" as the third of four words
      {{"3", "feet", "in", "meters"}, "0.9144\n"},         // captions and names alike
      {{"3", "ft", "->", "m"}, "0.9144\n"},                // an arrow
      {{"3", "FT", "TO", "m"}, "0.9144\n"},                // the connector in any case
      {{"3", "ft", "in"}, "36\n"},                         // elsewhere "in" is the inch...
      {{"ft", "in", "3"}, "36\n"},                         // ...in FROM TO VALUE too
      {{"ft", "in", "3", "4"}, "36\n48\n"},                // four words, the third no connector
      {{"3", "in", "in", "ft"}, "0.25\n"},                 // the inch before the connector
      {{"3ft", "m"}, "0.9144\n"},                          // glued: VALUE FROM TO
      {{"3ft", "to", "m"}, "0.9144\n"},                    // glued, with the connector
      {{"3ft", "in"}, "36\n"},                             // glued, to inches
      {{"20°C", "°F"}, "68\n"},                            // a glued non-ASCII symbol
      {{"-40°F", "C"}, "-40\n"},                           // a sign
      {{"+1.5e3m", "cm"}, "150000\n"},                     // a sign and an exponent
      {{"1.5kg", "lb"}, "3.30693393277316\n"},             // the separator
      {{"1,5kg", "g"}, "1500\n", ','},                     // the comma of a comma locale
      {{"3 ft", "m"}, "0.9144\n"},                         // one quoted word with a blank
      {{"3", "sq", "ft", "m2"}, "0.27870912\n"},           // a name of two words, unquoted
      {{"100", "deg", "C", "to", "deg", "F"}, "212\n"},    // two of them, and a connector
      {{"1", "US", "fl", "oz", "ml"}, "29.5735295625\n"},  // three words
      {{"2", "sq", "in", "in", "cm2"}, "12.9032\n"},       // "in" in a name, then a connector
      {{"1", "degrees F", "C"}, "-17.2222222222222\n"},    // the names added
      {{"1", "sq. ft", "sq in"}, "144\n"},
      {{"1", "cu. ft", "L"}, "28.316846592\n"},
      {{"1", "UK fl. oz", "ml"}, "28.4130625\n"},
      {{"1", "feet (survey)", "ft"}, "1.000002\n"},
      {{"3sq", "ft", "m2"}, "0.27870912\n"},          // glued to a name of two words
      {{"20deg", "C", "F"}, "68\n"},
      {{"3US", "gal", "l"}, "11.356235352\n"},
      {{"1", "km", "mi"}, "0.621371192237334\n"},     // units the window does not list
      {{"1", "ML", "l"}, "1000000\n"},                // the megalitre: case kept
      {{"1", "mL", "l"}, "0.001\n"},
      {{"100", "km/h", "mph"}, "62.1371192237334\n"},
      {{"0", "°C", "°R"}, "491.67\n"},               // a scale beyond the window's three
      {{"Meters", "Centimeters", "3"}, "300\n"},  // the forms of before
      {{"3", "Meters", "Centimeters"}, "300\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const CommandRun result = run(c.args, "", c.localeSeparator);
    EXPECT_EQ(c.out, result.out);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(0, result.status);
  }
}

// A form that is refused names the word that is wrong, and the form meant
// where a connector was taken for a unit; the pointer to --list comes once.
TEST(ConvertCommand, ARefusedFormNamesTheWrongWord) {
  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  const std::string list = "velunor-convert --list shows every unit with its names.\n";
  const Case cases[] = {
      {{"3", "ft", "to"},  // the connector where TO goes
       "velunor-convert: \"to\" was read as a unit: write \"3 ft to m\" as four words or "
       "\"3 ft m\"\n"},
      {{"ft", "to", "m"},  // no value: the user's units in the example
       "velunor-convert: \"to\" was read as a unit: write \"3 ft to m\" as four words or "
       "\"3 ft m\"\n"},
      {{"3", "to", "m"},  // no FROM: "to" in its place
       "velunor-convert: \"to\" was read as a unit: write \"3 ft to m\" as four words or "
       "\"3 ft m\"\n"},
      {{"3fx", "m"},
       "velunor-convert: unknown unit \"fx\"; closest known names: \"ft\", \"F\", "
       "\"ha\"\n"},  // glued: the unit named, not the number
      {{"3", "ft", "to", "mx"},
       "velunor-convert: unknown unit \"mx\"; closest known names: \"m2\", "
       "\"m\", \"mi\"\n"},
      {{"1", "2", "3"},  // two unknown words, the pointer once
       "velunor-convert: unknown unit \"1\"; closest known names: \"m\", \"g\", \"t\"\n"
       "velunor-convert: unknown unit \"2\"; closest known names: \"m2\", \"m\", \"g\"\n"},
      {{"1", "fl.", "oz", "ml"},
       "velunor-convert: \"fl. oz\" is ambiguous: Fluid Ounces(UK), "
       "Fluid Ounces(US)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const CommandRun result = run(c.args);
    EXPECT_EQ(c.err + list, result.err);
    EXPECT_EQ("", result.out);
    EXPECT_EQ(2, result.status);
  }
}

// A conversion that lacks its TO unit, or has words after it, is refused
// for what it is, not for its value.
TEST(ConvertCommand, AMissingUnitOrWordsAfterTheConversionAreNamed) {
  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  const std::string list = "velunor-convert --list shows every unit with its names.\n";
  const std::string help = "; see velunor-convert --help\n";
  const Case cases[] = {
      {{"3", "ft"}, "velunor-convert: no unit to convert \"3 ft\" to: write \"3 ft to m\"\n"},
      {{"3ft"}, "velunor-convert: no unit to convert \"3 ft\" to: write \"3 ft to m\"\n"},
      {{"2", "m"}, "velunor-convert: no unit to convert \"2 m\" to: write \"2 m to cm\"\n"},  // FROM the base
      {{"3", "fx"}, "velunor-convert: unknown unit \"fx\"; closest known names: \"ft\", \"F\", \"ha\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const CommandRun result = run(c.args);
    EXPECT_EQ(c.err + list, result.err);
    EXPECT_EQ("", result.out);
    EXPECT_EQ(2, result.status);
  }
  const Case after[] = {
      {{"3", "ft", "to", "m", "please"},
       "velunor-convert: \"please\" after the conversion \"3 ft to m\": one conversion a run; "
       "several values go after the units, as in \"velunor-convert ft m 3 4\""},
      {{"3", "m", "to", "ft", "to", "in"},
       "velunor-convert: \"to in\" after the conversion \"3 m to ft\": one conversion a run; "
       "several values go after the units, as in \"velunor-convert m ft 3 4\""},
      {{"3", "ft", "to", "m", "4"},
       "velunor-convert: \"4\" after the conversion \"3 ft to m\": one conversion a run; "
       "several values go after the units, as in \"velunor-convert ft m 3 4\""},
      {{"3", "ft", "m", "4"},  // four words, the third no connector
       "velunor-convert: \"4\" after the conversion \"3 ft m\": one conversion a run; "
       "several values go after the units, as in \"velunor-convert ft m 3 4\""},
  };
  for (const Case& c : after) {
    SCOPED_TRACE(joined(c.args));
    const CommandRun result = run(c.args);
    EXPECT_EQ(c.err + help, result.err);
    EXPECT_EQ("", result.out);
    EXPECT_EQ(2, result.status);
  }
}

// Heights, weights and times as people write them: a value of several
// parts, and a result in several units, whole numbers down to the last part,
// which is rounded as any result.
TEST(ConvertCommand, ValuesAndResultsInSeveralUnits) {
  struct Case {
    std::vector<std::string> args;
    const char* out;
  };
  const Case cases[] = {
      {{"5", "ft", "11", "in", "to", "cm"}, "180.34\n"},     // parts, a connector, TO
      {{"5", "ft", "11", "in", "cm"}, "180.34\n"},           // no connector
      {{"5'11\"", "cm"}, "180.34\n"},                        // as builders write it
      {{"5'", "11\"", "cm"}, "180.34\n"},                    // in two words
      {{"6'", "m"}, "1.8288\n"},                              // feet alone
      {{"4'2-1/4\"", "in"}, "50.25\n"},                      // a fraction of an inch
      {{"4'2 1/4\"", "in"}, "50.25\n"},                      // with a blank, quoted
      {{"1/2\"", "mm"}, "12.7\n"},                           // a fraction alone
      {{"1", "lb", "3", "oz", "kg"}, "0.538640939375\n"},
      {{"1", "h", "30", "min", "s"}, "5400\n"},
      {{"--exact", "5", "ft", "11", "in", "cm"}, "180.34\n"},
      {{"--exact", "1", "lb", "3", "oz", "g"}, "538.640939375\n"},
      {{"1.8", "m", "ft;in"}, "5 ft 10.8661417322835 in\n"},  // whole feet, the inches rounded
      {{"1.8", "m", "to", "ft;in"}, "5 ft 10.8661417322835 in\n"},
      {{"-1.8", "m", "ft;in"}, "-5 ft 10.8661417322835 in\n"},  // the sign once
      {{"1.8288", "m", "ft;in"}, "6 ft 0 in\n"},              // a whole number of feet
      {{"1.8287999999999992", "m", "ft;in"}, "6 ft 0 in\n"},  // 71.99999999999997 in: 12 inches, carried
      {{"1.82879999999999", "m", "ft;in"}, "5 ft 11.9999999999996 in\n"},  // not yet a foot
      {{"100000", "s", "h;min;s"}, "27 h 46 min 40 s\n"},     // three units
      {{"--round-trip", "1.8", "m", "ft;in"}, "5 ft 10.866141732283467 in\n"},
      {{"--exact", "1.8", "m", "ft;in"}, "5 ft 10.8661417322835 in\n"},
      {{"3", "ft", "2", "in", "ft;in"}, "3 ft 2 in\n"},       // parts in, parts out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const CommandRun result = run(c.args);
    EXPECT_EQ(c.out, result.out);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(0, result.status);
  }
  // A stream of values, each written in several units.
  const CommandRun stream = run({"m", "ft;in"}, "1.8\n2\nx\n");
  EXPECT_EQ("5 ft 10.8661417322835 in\n6 ft 6.74015748031496 in\nInvalid Input/No Input\n",
            stream.out);
  EXPECT_EQ(1, stream.status);
  struct Refused {
    std::vector<std::string> args;
    const char* err;
  };
  const Refused refused[] = {
      {{"20", "C", "5", "F", "K"}, "velunor-convert: a temperature is written on one scale"},
      {{"1", "C", "F;K"}, "velunor-convert: a temperature is written on one scale"},
      {{"1", "ft", "in;ft"}, "velunor-convert: the units of \"in;ft\" go from the largest"},
      {{"5", "ft", "11", "kg", "cm"}, "velunor-convert: cannot convert \"Feet\" (Length) with "
                                      "\"Kilograms\" (Mass or Weight)"},
      {{"1", "m", "ft;inx"}, "velunor-convert: unknown unit \"inx\""},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(joined(c.args));
    const CommandRun result = run(c.args);
    EXPECT_EQ(0u, result.err.find(c.err)) << result.err;
    EXPECT_EQ("", result.out);
    EXPECT_EQ(2, result.status);
  }
}

// Options as GNU programs take them: "--option=value", "-h", and one line
// for a mistake, with a pointer to --help.
TEST(ConvertCommand, OptionsInTheirGnuForms) {
  struct Case {
    std::vector<std::string> args;
    const char* out;
    const char* err;
    int status;
  };
  const Case cases[] = {
      {{"--decimal-separator=,", "m", "cm", "1,5"}, "150\n", "", 0},
      {{"--decimal-separator", ",", "m", "cm", "1,5"}, "150\n", "", 0},  // as before
      {{"--decimal-separator=", "m", "cm", "1"},
       "",
       "velunor-convert: --decimal-separator needs a single character\n",
       2},
      {{"--decimal-separator=,,", "m", "cm", "1"},
       "",
       "velunor-convert: --decimal-separator needs a single character\n",
       2},
      {{"--bogus", "m", "cm"},
       "",
       "velunor-convert: unknown option --bogus; see velunor-convert --help\n",
       2},
      {{"--bogus=1"},
       "",
       "velunor-convert: unknown option --bogus; see velunor-convert --help\n",
       2},
      {{"--round-trip=yes", "m", "cm", "1"},
       "",
       "velunor-convert: option --round-trip takes no value; see velunor-convert --help\n",
       2},
      {{"m"}, "", "velunor-convert: FROM and TO units are needed; see velunor-convert --help\n", 2},
      {{"--", "-h", "m"}, "", "velunor-convert: unknown unit \"-h\"", 2},  // after "--", a word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const CommandRun result = run(c.args);
    EXPECT_EQ(c.out, result.out);
    EXPECT_EQ(c.err, result.err.substr(0, std::char_traits<char>::length(c.err)));
    if (c.err[0] == '\0') {
      EXPECT_EQ("", result.err);
    }
    EXPECT_EQ(c.status, result.status);
  }
  const CommandRun shortHelp = run({"-h"});
  EXPECT_EQ(0, shortHelp.status);
  EXPECT_EQ(run({"--help"}).out, shortHelp.out);
  EXPECT_NE(std::string::npos, shortHelp.out.find("Usage: velunor-convert"));
}

// The double written by --round-trip for a name is the converter's for the
// unit's position in the catalogue, bit for bit.
TEST(ConvertCommand, ANameConvertsExactlyAsItsUnit) {
  struct Case {
    const char* from;
    const char* to;
    Category category;
    UnitIndex fromIndex, toIndex;
  };
  const Case cases[] = {
      {"sq ft", "survey ft²", Category::Area, 2, 3},
      {"survey ft", "ft", Category::Length, 2, 1},
      {"mi", "nmi", Category::Length, 5, 6},
      {"ct", "ozt", Category::Mass, 0, 4},
      {"UK tons", "US tons", Category::Mass, 6, 7},
      {"°F", "C", Category::Temperature, 1, 0},
      {"UK fl oz", "US gallons", Category::Volume, 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    const CommandRun result = run({"--round-trip", c.from, c.to, "0.1", "98.6"});
    ASSERT_EQ(0, result.status) << result.err;
    std::istringstream lines(result.out);
    for (double value : {0.1, 98.6}) {
      std::string line;
      ASSERT_TRUE(std::getline(lines, line));
      EXPECT_SAME_DOUBLE(convertValue(c.category, value, c.fromIndex, c.toIndex),
                         readNumber(line, '.'));
    }
  }
}

TEST(ConvertCommand, AnAmbiguousNameIsRefusedWithTheUnitsItCouldMean) {
  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  const char* const more = "velunor-convert --list shows every unit with its names.\n";
  const Case cases[] = {
      {{"1", "gal", "l"}, "velunor-convert: \"gal\" is ambiguous: Gallons(UK), Gallons(US)\n"},
      {{"1", "gallons", "liters"},  // value first: "1" is not blamed
       "velunor-convert: \"gallons\" is ambiguous: Gallons(UK), Gallons(US)\n"},
      {{"fl oz", "ml", "1"},
       "velunor-convert: \"fl oz\" is ambiguous: Fluid Ounces(UK), Fluid Ounces(US)\n"},
      {{"kg", "TON", "2"},  // as typed, in any case
       "velunor-convert: \"TON\" is ambiguous: tons(Long), tons(Short), Tonnes\n"},
      {{"1", "pint", "l"},  // the US liquid and dry pints and the UK's
       "velunor-convert: \"pint\" is ambiguous: Pints(US), Pints(US Dry), Pints(UK)\n"},
      {{"1", "KB", "B"},  // a symbol refused as written
       "velunor-convert: \"KB\" is ambiguous: Kilobytes, Kibibytes\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const CommandRun result = run(c.args);
    EXPECT_EQ(std::string(c.err) + more, result.err);
    EXPECT_EQ("", result.out);
    EXPECT_EQ(2, result.status);
  }
}

// Whichever form was meant, the message names the word that is no unit,
// never the value.
TEST(ConvertCommand, TheMessageNamesTheWordThatIsNoUnitInEitherForm) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> unknown;  // the words named, in order
  };
  const Case cases[] = {
      {{"galons", "liters", "1"}, {"galons"}},       // FROM TO VALUE, FROM misspelt
      {{"liters", "galons", "1"}, {"galons"}},       // FROM TO VALUE, TO misspelt
      {{"1", "galons", "liters"}, {"galons"}},       // VALUE FROM TO, FROM misspelt
      {{"1", "liters", "galons"}, {"galons"}},       // VALUE FROM TO, TO misspelt
      {{"galons", "liters", "1", "2"}, {"galons"}},  // several values: FROM TO only
      {{"1", "feat", "metrs"}, {"feat", "metrs"}},   // both misspelt, value first
      {{"feat", "metrs", "1"}, {"feat", "metrs"}},   // both misspelt, value last
      {{"-2.5", "°X", "°F"}, {"°X"}},                // a signed value, a non-ASCII word
      {{"1", "KM", "mi"}, {"KM"}},                   // a symbol in another case is no name
      {{"MG", "kg", "1"}, {"MG"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    const CommandRun result = run(c.args);
    std::vector<std::string> named;
    const std::string marker = "unknown unit \"";
    for (std::size_t at = result.err.find(marker); at != std::string::npos;
         at = result.err.find(marker, at + 1)) {
      const std::size_t begin = at + marker.size();
      named.push_back(result.err.substr(begin, result.err.find('"', begin) - begin));
    }
    EXPECT_EQ(c.unknown, named) << result.err;
    EXPECT_EQ("", result.out);
    EXPECT_EQ(2, result.status);
  }
}

TEST(ConvertCommand, AnUnknownNameIsAnsweredWithTheClosestNamesOfAnyKind) {
  struct Case {
    const char* typed;
    const char* closest;
  };
  const Case cases[] = {
      {"feat", "\"Feet\", "},     // a caption first, as before
      {"litter", "\"liter\", "},  // the names too
      {"kgs", "\"kg\", "},
      {"galons", "\"Gallons(UK)\", \"Gallons(US)\", "},  // an ambiguous name's units
      {"mb", "\"Mb\", \"MB\", "},  // symbols that case tells apart: both
      {"KM", "\"km\", "},           // a symbol in another case: the one meant
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const CommandRun result = run({c.typed, "m", "1"});
    EXPECT_NE(std::string::npos, result.err.find(std::string("closest known names: ") + c.closest))
        << result.err;
  }
}

// Fixed fault: any byte was taken as the separator, so with "5" the value
// 155E20 was written 1555E22, which reads back as another number. Separators
// that make numbers ambiguous are refused.
TEST(ConvertCommand, FaultAnyByteWasTakenAsTheSeparator) {
  const char* refused[] = {"5", "0",  "9",  "e",  "E",    "+",    "-",
                           " ", "\t", "\n", "\r", "\x7f", "\x80", "\xe9"};
  for (const char* separator : refused) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(separator[0])));
    const CommandRun result = run({"--decimal-separator", separator, "Meters", "Meters", "155E20"});
    EXPECT_EQ(2, result.status);
    EXPECT_EQ("", result.out);
    EXPECT_NE(std::string::npos, result.err.find("cannot be the decimal separator")) << result.err;
  }
  for (const char* separator : {",", ".", "'", "/", "_"}) {
    SCOPED_TRACE(separator);
    const CommandRun result = run({"--decimal-separator", separator, "Meters", "Meters", "155E20"});
    EXPECT_EQ(0, result.status);
    EXPECT_EQ("1" + std::string(separator) + "55E22\n", result.out);
  }
}

TEST(ConvertCommand, ListsHelpsAndNamesItsVersion) {
  const CommandRun list = run({"--list"});
  EXPECT_EQ(0, list.status);
  EXPECT_EQ(0u, list.out.find("Area\n  Hectares: ha, hectare\n  Square Centimeters: cm², cm2, "));
  EXPECT_NE(std::string::npos,
            list.out.find("Volume Or Capacity\n  Cubic Centimeters: mL, ml, cm³, cm3, cc, "));
  EXPECT_NE(std::string::npos,
            list.out.find("  Miles(UK,US): mi, mile, miles, statute mile, statute miles\n"
                          "  Miles(Nautical): NM, nmi, nautical mile, nautical miles\n"));
  // The command line's own units after the window's, and its own categories.
  EXPECT_NE(std::string::npos, list.out.find("  Yards: yd, yard\n  Kilometers: km, "));
  EXPECT_NE(std::string::npos, list.out.find("\nSpeed\n  Meters per Second: m/s, "));
  // The units' names end at a blank line; the refused ones follow.
  EXPECT_NE(std::string::npos,
            list.out.find("  Tebibytes: TiB, tebibyte\n\nRefused as ambiguous:\n"
                          "  ton: tons(Long), tons(Short), Tonnes\n"));
  EXPECT_NE(std::string::npos, list.out.find("\n  gal: Gallons(UK), Gallons(US)\n"));
  const CommandRun help = run({"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("Usage: velunor-convert"));
  EXPECT_NE(
      std::string::npos,
      help.out.find("3 when the output could not be written, 4 when the values could not be read"));
  EXPECT_EQ("velunor-convert " VELUNOR_VERSION "\n", run({"--version"}).out);  // the project's
}

TEST(ConvertCommand, RoundTripOutputReadsBackAsTheSameDouble) {
  const CommandRun result =
      run({"--round-trip", "Fahrenheit", "Celsius"}, "98.6\n-23.28\n1e-310\n0.1\n");
  std::istringstream lines(result.out);
  for (double input : {98.6, -23.28, 1e-310, 0.1}) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    SCOPED_TRACE(line);
    EXPECT_SAME_DOUBLE(convertValue(Category::Temperature, input, 1, 0), readNumber(line, '.'));
  }
}

// An output that takes `room` bytes, then fails as a full disk does.
class FullDisk final : public std::streambuf, public WriteErrorSource {
 public:
  explicit FullDisk(std::size_t room) : room_(room) {}
  std::error_code writeError() const override { return error_; }
  std::string written;

 protected:
  int_type overflow(int_type c) override {
    if (written.size() == room_) {
      error_ = std::make_error_code(std::errc::no_space_on_device);
      return traits_type::eof();
    }
    written.push_back(traits_type::to_char_type(c));
    return c;
  }

 private:
  std::size_t room_;
  std::error_code error_;
};

TEST(ConvertCommand, AFailedWriteEndsTheRunWithItsReason) {
  for (std::size_t room : {0u, 3u, 5u}) {
    SCOPED_TRACE(room);
    FullDisk disk(room);
    std::ostream out(&disk);
    std::istringstream in("1\n2\n3\n");
    std::ostringstream err;
    EXPECT_EQ(3, runConvertCommand({"Meters", "Centimeters"}, '.',
                                   {in, out, err, nullptr, nullptr, &disk}));
    EXPECT_EQ("velunor-convert: cannot write the results: No space left on device\n", err.str());
    EXPECT_EQ(std::string("100\n200\n").substr(0, room), disk.written);
  }
  // Any other stream that fails: the same status, without a reason.
  std::ostringstream closed;
  closed.setstate(std::ios::badbit);
  std::istringstream in;
  std::ostringstream err;
  EXPECT_EQ(3, runConvertCommand({"Meters", "Centimeters", "1"}, '.', in, closed, err));
  EXPECT_EQ("velunor-convert: cannot write the results\n", err.str());
}

TEST(ConvertCommand, TheLocaleSeparatorFallsBackToAPointWhenUnusable) {
  struct Case {
    const char* point;
    char separator;
  };
  const Case cases[] = {
      {",", ','},        {".", '.'}, {"'", '\''}, {"", '.'},  // none
      {"\xd9\xab", '.'},  // several bytes (Arabic decimal separator in UTF-8)
      {"\xb7", '.'},      // a byte above 0x7F
      {"5", '.'},        {"e", '.'}, {"-", '.'},  {" ", '.'}, {"\t", '.'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    EXPECT_EQ(c.separator, decimalSeparatorFrom(c.point));
  }
}

}  // namespace
}  // namespace velunor
