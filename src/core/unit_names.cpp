#include "core/unit_names.h"

#include <algorithm>
#include <array>

#include "core/unit_catalogue.h"

namespace velunor {
namespace {

// Each unit's names, in catalogue order, beside the caption they stand for.
// Symbols come first, with an ASCII spelling beside each one with a
// superscript ("ft²" and "ft2"), then singulars, plurals and British
// spellings that the caption does not already give. Case does not count, so
// "L" is also "l" and "ml" also "mL". No name holds ", " or ": ", which
// separate them where they are listed.
//
// Decisions, written where each applies:
// - A name two units share is not a name of either: it stands in
//   kAmbiguous below and is refused with both units.
// - "tonne", "t" and "metric ton" name no unit: the catalogue has no metric
//   ton, and neither ton is one.
// - "C", "F" and "K" are the temperature scales, the only units the catalogue
//   has for those letters.
// - "sq", "cu" and "fl" are also written with their dot, as in print
//   ("sq. ft", "cu. cm", "US fl. oz"); without the country, "fl. oz" is as
//   ambiguous as "fl oz".

// Area
constexpr std::string_view kHectares[]{"ha", "hectare"};
constexpr std::string_view kSquareCentimeters[]{"cm²",
                                                "cm2",
                                                "sq cm",
                                                "sq. cm",
                                                "square centimeter",
                                                "square centimetre",
                                                "square centimetres"};
// "ft²" and "sq ft" are the international foot's; the survey foot's square
// is named as such.
constexpr std::string_view kSquareFeet[]{"ft²", "ft2", "sq ft", "sq. ft", "square foot"};
// The caption's words with a blank before the bracket, as people write them.
constexpr std::string_view kSquareFeetSurvey[]{"survey ft²",
                                               "survey ft2",
                                               "survey sq ft",
                                               "survey sq. ft",
                                               "square feet (US survey)",
                                               "US survey square foot",
                                               "US survey square feet"};
constexpr std::string_view kSquareInches[]{"in²", "in2", "sq in", "sq. in", "square inch"};
constexpr std::string_view kSquareKilometers[]{
    "km²", "km2", "sq km", "sq. km", "square kilometer", "square kilometre", "square kilometres"};
constexpr std::string_view kSquareMeters[]{"m²",           "m2",           "sq m",         "sq. m",
                                           "square meter", "square metre", "square metres"};
constexpr std::string_view kSquareMiles[]{"mi²", "mi2", "sq mi", "sq. mi", "square mile"};

// Length
constexpr std::string_view kCentimeters[]{"cm", "centimeter", "centimetre", "centimetres"};
// "ft" and "foot" are the international foot; the survey foot is named as such.
constexpr std::string_view kFeet[]{"ft", "foot"};
constexpr std::string_view kFeetSurvey[]{"survey ft",     "survey foot",    "survey feet",
                                         "feet (survey)", "US survey foot", "US survey feet"};
constexpr std::string_view kInches[]{"in", "inch"};
constexpr std::string_view kMeters[]{"m", "meter", "metre", "metres"};
// "mi", "mile" and "miles" are the statute mile, as on a road sign; the
// nautical mile is "nmi" or named as such.
constexpr std::string_view kMiles[]{"mi", "mile", "miles", "statute mile", "statute miles"};
constexpr std::string_view kMilesNautical[]{"nmi", "nautical mile", "nautical miles"};
constexpr std::string_view kYards[]{"yd", "yard"};

// Mass
constexpr std::string_view kCarats[]{"ct", "carat"};
constexpr std::string_view kGrams[]{"g", "gram", "gramme", "grammes"};
constexpr std::string_view kKilograms[]{"kg",       "kilo",       "kilos",
                                        "kilogram", "kilogramme", "kilogrammes"};
// "oz" and "ounce" are the avoirdupois ounce of mass, the ounce of the
// kitchen scale: the troy ounce is "ozt" and the fluid ounces are volumes.
constexpr std::string_view kOunces[]{"oz", "ounce"};
constexpr std::string_view kOuncesTroy[]{"ozt", "oz t", "troy oz", "troy ounce", "troy ounces"};
constexpr std::string_view kPounds[]{"lb", "lbs", "pound"};
// A ton is either of these two ("ton" and "tons" are refused); neither is
// the metric tonne.
constexpr std::string_view kTonsLong[]{"long ton",      "long tons", "imperial ton",
                                       "imperial tons", "UK ton",    "UK tons"};
constexpr std::string_view kTonsShort[]{"short ton", "short tons", "US ton", "US tons"};

// Temperature: the symbols with the degree sign, with the one-character
// signs U+2103 and U+2109, and without any sign at all.
constexpr std::string_view kCelsius[]{"°C",
                                      "℃",
                                      "C",
                                      "degC",
                                      "deg C",
                                      "degree C",
                                      "degrees C",
                                      "degree Celsius",
                                      "degrees Celsius",
                                      "centigrade"};
constexpr std::string_view kFahrenheit[]{"°F",
                                         "℉",
                                         "F",
                                         "degF",
                                         "deg F",
                                         "degree F",
                                         "degrees F",
                                         "degree Fahrenheit",
                                         "degrees Fahrenheit"};
constexpr std::string_view kKelvin[]{"K", "kelvins"};

// Volume. A milliliter is a cubic centimeter.
constexpr std::string_view kCubicCentimeters[]{"cm³",
                                               "cm3",
                                               "cc",
                                               "ml",
                                               "cu cm",
                                               "cu. cm",
                                               "cubic centimeter",
                                               "cubic centimetre",
                                               "cubic centimetres",
                                               "milliliter",
                                               "milliliters",
                                               "millilitre",
                                               "millilitres"};
constexpr std::string_view kCubicFeet[]{"ft³", "ft3", "cu ft", "cu. ft", "cubic foot"};
// Each fluid ounce and each gallon is named with its country ("US fl oz",
// "imp gal"); without one, "fl oz" and "gal" are refused.
constexpr std::string_view kFluidOuncesUk[]{"UK fl oz",
                                            "UK fl. oz",
                                            "imp fl oz",
                                            "imp fl. oz",
                                            "UK fluid ounce",
                                            "UK fluid ounces",
                                            "imperial fluid ounce",
                                            "imperial fluid ounces"};
constexpr std::string_view kFluidOuncesUs[]{"US fl oz", "US fl. oz", "US fluid ounce",
                                            "US fluid ounces"};
constexpr std::string_view kGallonsUk[]{"imp gal",          "UK gal",    "imperial gallon",
                                        "imperial gallons", "UK gallon", "UK gallons"};
constexpr std::string_view kGallonsUs[]{"US gal", "US gallon", "US gallons"};
constexpr std::string_view kLiters[]{"L", "liter", "litre", "litres"};

constexpr std::array<UnitNameEntry, 34> kUnits{{
    {{Category::Area, 0}, kHectares},        {{Category::Area, 1}, kSquareCentimeters},
    {{Category::Area, 2}, kSquareFeet},      {{Category::Area, 3}, kSquareFeetSurvey},
    {{Category::Area, 4}, kSquareInches},    {{Category::Area, 5}, kSquareKilometers},
    {{Category::Area, 6}, kSquareMeters},    {{Category::Area, 7}, kSquareMiles},
    {{Category::Length, 0}, kCentimeters},   {{Category::Length, 1}, kFeet},
    {{Category::Length, 2}, kFeetSurvey},    {{Category::Length, 3}, kInches},
    {{Category::Length, 4}, kMeters},        {{Category::Length, 5}, kMiles},
    {{Category::Length, 6}, kMilesNautical}, {{Category::Length, 7}, kYards},
    {{Category::Mass, 0}, kCarats},          {{Category::Mass, 1}, kGrams},
    {{Category::Mass, 2}, kKilograms},       {{Category::Mass, 3}, kOunces},
    {{Category::Mass, 4}, kOuncesTroy},      {{Category::Mass, 5}, kPounds},
    {{Category::Mass, 6}, kTonsLong},        {{Category::Mass, 7}, kTonsShort},
    {{Category::Temperature, 0}, kCelsius},  {{Category::Temperature, 1}, kFahrenheit},
    {{Category::Temperature, 2}, kKelvin},   {{Category::Volume, 0}, kCubicCentimeters},
    {{Category::Volume, 1}, kCubicFeet},     {{Category::Volume, 2}, kFluidOuncesUk},
    {{Category::Volume, 3}, kFluidOuncesUs}, {{Category::Volume, 4}, kGallonsUk},
    {{Category::Volume, 5}, kGallonsUs},     {{Category::Volume, 6}, kLiters},
}};

constexpr UnitId kTons[]{{Category::Mass, 6}, {Category::Mass, 7}};
constexpr UnitId kFluidOunces[]{{Category::Volume, 2}, {Category::Volume, 3}};
constexpr UnitId kGallons[]{{Category::Volume, 4}, {Category::Volume, 5}};

// Names refused, with the units they could mean. The long and the short ton
// differ by 12 %, the UK and the US gallon and fluid ounce by 20 % and 4 %:
// a guess would be wrong for half the people who type them.
constexpr std::array<AmbiguousName, 9> kAmbiguous{{
    {"ton", kTons},
    {"tons", kTons},
    {"fl oz", kFluidOunces},
    {"fl. oz", kFluidOunces},
    {"fluid ounce", kFluidOunces},
    {"fluid ounces", kFluidOunces},
    {"gal", kGallons},
    {"gallon", kGallons},
    {"gallons", kGallons},
}};

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool sameUnitName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

std::span<const UnitNameEntry> UnitNames::units() {
  return kUnits;
}

std::span<const std::string_view> UnitNames::names(UnitId unit) {
  for (const UnitNameEntry& entry : kUnits) {
    if (entry.unit == unit) return entry.names;
  }
  return {};
}

std::span<const AmbiguousName> UnitNames::ambiguous() {
  return kAmbiguous;
}

UnitNameMatch UnitNames::find(std::string_view name) {
  for (const UnitNameEntry& entry : kUnits) {
    const UnitId unit = entry.unit;
    if (sameUnitName(name, UnitCatalogue::unitName(unit.category, unit.index)))
      return {UnitNameMatch::Kind::Unit, unit, nullptr};
    for (std::string_view known : entry.names) {
      if (sameUnitName(name, known)) return {UnitNameMatch::Kind::Unit, unit, nullptr};
    }
  }
  for (const AmbiguousName& ambiguous : kAmbiguous) {
    if (sameUnitName(name, ambiguous.name)) return {UnitNameMatch::Kind::Ambiguous, {}, &ambiguous};
  }
  return {};
}

}  // namespace velunor
