// The units, one row each, and the names refused as ambiguous: the data
// that the window's lists, the command line's names and both arithmetics
// read. Included by core/unit_catalogue.cpp and core/unit_names.cpp only.
//
// A row: category, caption, whether the window lists it, symbols (read in
// their own case), names (read in any case), the exact definition in the
// category's base unit, the window arithmetic's factor, and the source of
// the definition. Within a category the window's units come first, in the
// order of its lists; the base unit's definition is "1".
//
// Adding a unit means adding a row (and its reference value to
// tests/core/unit_definitions_test.cpp, written from the defining text).
//
// Decisions, written where each applies:
// - Symbols keep their case wherever case changes the unit: mm and Mm, mg
//   and Mg, mL and ML, mW and MW, Mb and MB. A symbol typed in another case
//   ("MG", "Kb") is no name at all, never the unit of the other case.
//   Words, and abbreviations that no case changes ("ft", "lb", "psi"), are
//   read in any case.
// - The window's units keep the constants of its lists: the survey foot
//   0.3048006096 m and the survey square foot 0.092903411613 m^2 in the
//   window's arithmetic, their exact values (1200/3937 m) under --exact.
// - "ft²" and "sq ft" are the international foot's; the survey foot's are
//   named as such. Since 2023 the acre is the international acre too; the
//   survey acre is named as such.
// - "Å" is U+00C5, to which Unicode normalises the angstrom sign.
// - "mi", "mile" are the statute mile, as on a road sign; "NM" is the
//   nautical mile as aviation writes it (and "nm" the nanometre).
// - "oz" is the avoirdupois ounce of mass, the kitchen scale's; the troy
//   ounce is "ozt" and the fluid ounces are volumes. "dr" and "dram" are
//   the avoirdupois dram, a sixteenth of that ounce; the apothecaries' dram
//   is named as such.
// - "mil" is the thou, as in the US; "kt" and "kn" are the knot.
// - "C", "F" and "K" are the temperature scales. "R" alone names nothing:
//   it is also the roentgen, and with a degree sign some read it as the
//   Réaumur scale; the Rankine scale is "°R", "degR" or named.
// - "hp" is the mechanical (imperial) horsepower, 550 ft·lbf/s; the metric
//   one is "PS", the electric one named as such.
// - "BTU" is the International Table BTU, the one of NIST's tables and of
//   heating equipment; the thermochemical one is "BTU_th". "Cal" (capital,
//   as food labels write it) is the thermochemical kilocalorie.
// - "kilobyte", "megabyte" and their symbols are powers of 1000; the powers
//   of 1024 are the binary ones, "KiB", "MiB". "b" alone names nothing.
// - "sq", "cu" and "fl" are also written with their dot, as in print.
// - A name shared by two units is no name of either: it stands in
//   kAmbiguousNames below and is refused with the units it could mean.
#pragma once

#include <string_view>

#include "core/unit_catalogue.h"

namespace velunor::unit_data {

using enum Category;
inline constexpr bool kWindow = true, kCommandLine = false;
inline constexpr DefinitionSource kSI = DefinitionSource::SI, kYard1959 = DefinitionSource::Yard1959,
                                  kUS = DefinitionSource::USCustomary,
                                  kUK = DefinitionSource::UKImperial, kNIST = DefinitionSource::NIST,
                                  kIEC = DefinitionSource::IEC;

// clang-format off
inline constexpr UnitRow kUnitRows[] = {
    // Area, in square meters.
    {Area, "Hectares", kWindow, "ha", "hectare", "10000", 10000, kSI},
    {Area, "Square Centimeters", kWindow, "cm²|cm2", "sq cm|sq. cm|square centimeter|square centimetre|square centimetres", "0.0001", 0.0001, kSI},
    {Area, "Square Feet", kWindow, "", "ft²|ft2|sq ft|sq. ft|square foot", "0.09290304", 0.09290304, kYard1959},
    {Area, "Square Feet(US Survey)", kWindow, "", "survey ft²|survey ft2|survey sq ft|survey sq. ft|square feet (US survey)|US survey square foot|US survey square feet", "1440000/15499969", 0.092903411613, kUS},
    {Area, "Square Inches", kWindow, "", "in²|in2|sq in|sq. in|square inch", "0.00064516", 0.00064516, kYard1959},
    {Area, "Square Kilometers", kWindow, "km²|km2", "sq km|sq. km|square kilometer|square kilometre|square kilometres", "1000000", 1000000, kSI},
    {Area, "Square Meters", kWindow, "m²|m2", "sq m|sq. m|square meter|square metre|square metres", "1", 1, kSI},
    {Area, "Square Miles", kWindow, "", "mi²|mi2|sq mi|sq. mi|square mile", "2589988.110336", 2589988.110336, kYard1959},
    {Area, "Square Millimeters", kCommandLine, "mm²|mm2", "sq mm|sq. mm|square millimeter|square millimetre|square millimetres", "0.000001", 0.000001, kSI},
    {Area, "Square Yards", kCommandLine, "", "yd²|yd2|sq yd|sq. yd|square yard", "0.83612736", 0.83612736, kYard1959},
    {Area, "Acres", kCommandLine, "", "ac|acre|international acre|international acres", "4046.8564224", 4046.8564224, kYard1959},
    {Area, "Acres(US Survey)", kCommandLine, "", "survey acre|survey acres|US survey acre|US survey acres", "62726400000/15499969", 4046.872609874252, kUS},
    {Area, "Ares", kCommandLine, "", "are", "100", 100, kSI},

    // Length, in meters.
    {Length, "Centimeters", kWindow, "cm", "centimeter|centimetre|centimetres", "0.01", 0.01, kSI},
    {Length, "Feet", kWindow, "", "ft|foot", "0.3048", 0.3048, kYard1959},
    {Length, "Feet(Survey)", kWindow, "", "survey ft|survey foot|survey feet|feet (survey)|US survey foot|US survey feet", "1200/3937", 0.3048006096, kUS},
    {Length, "Inches", kWindow, "", "in|inch", "0.0254", 0.0254, kYard1959},
    {Length, "Meters", kWindow, "m", "meter|metre|metres", "1", 1, kSI},
    {Length, "Miles(UK,US)", kWindow, "", "mi|mile|miles|statute mile|statute miles", "1609.344", 1609.344, kYard1959},
    {Length, "Miles(Nautical)", kWindow, "NM", "nmi|nautical mile|nautical miles", "1852", 1852, kSI},
    {Length, "Yards", kWindow, "", "yd|yard", "0.9144", 0.9144, kYard1959},
    {Length, "Kilometers", kCommandLine, "km", "kilometer|kilometre|kilometres", "1000", 1000, kSI},
    {Length, "Decimeters", kCommandLine, "dm", "decimeter|decimetre|decimetres", "0.1", 0.1, kSI},
    {Length, "Millimeters", kCommandLine, "mm", "millimeter|millimetre|millimetres", "0.001", 0.001, kSI},
    {Length, "Micrometers", kCommandLine, "µm|μm|um", "micrometer|micrometre|micrometres|micron|microns", "0.000001", 0.000001, kSI},
    {Length, "Nanometers", kCommandLine, "nm", "nanometer|nanometre|nanometres", "0.000000001", 0.000000001, kSI},
    {Length, "Megameters", kCommandLine, "Mm", "megameter|megametre|megametres", "1000000", 1000000, kSI},
    {Length, "Angstroms", kCommandLine, "\xC3\x85", "angstrom|ångström|ångströms", "0.0000000001", 0.0000000001, kNIST},
    {Length, "Astronomical Units", kCommandLine, "au|AU", "astronomical unit", "149597870700", 149597870700, kSI},
    {Length, "Light-years", kCommandLine, "ly", "light-year|light year|light years|lightyear|lightyears", "9460730472580800", 9460730472580800.0, kNIST},
    {Length, "Thou", kCommandLine, "", "mil|mils", "0.0000254", 0.0000254, kYard1959},
    {Length, "Hands", kCommandLine, "", "hh|hand", "0.1016", 0.1016, kYard1959},
    {Length, "Fathoms", kCommandLine, "", "ftm|fathom", "1.8288", 1.8288, kYard1959},
    {Length, "Rods", kCommandLine, "", "rd|rod|pole|poles|perch|perches", "5.0292", 5.0292, kYard1959},
    {Length, "Chains", kCommandLine, "", "ch|chain", "20.1168", 20.1168, kYard1959},
    {Length, "Furlongs", kCommandLine, "", "fur|furlong", "201.168", 201.168, kYard1959},

    // Mass, in kilograms.
    {Mass, "Carats", kWindow, "", "ct|carat|metric carat|metric carats", "0.0002", 0.0002, kSI},
    {Mass, "Grams", kWindow, "g", "gram|gramme|grammes", "0.001", 0.001, kSI},
    {Mass, "Kilograms", kWindow, "kg", "kilo|kilos|kilogram|kilogramme|kilogrammes", "1", 1, kSI},
    {Mass, "Ounces", kWindow, "", "oz|ounce|avoirdupois ounce|avoirdupois ounces", "0.028349523125", 0.028349523125, kYard1959},
    {Mass, "Ounces(Troy)", kWindow, "", "ozt|oz t|troy oz|troy ounce|troy ounces", "0.0311034768", 0.0311034768, kYard1959},
    {Mass, "Pounds", kWindow, "", "lb|lbs|pound", "0.45359237", 0.45359237, kYard1959},
    {Mass, "tons(Long)", kWindow, "", "long ton|long tons|imperial ton|imperial tons|UK ton|UK tons", "1016.0469088", 1016.0469088, kUK},
    {Mass, "tons(Short)", kWindow, "", "short ton|short tons|US ton|US tons", "907.18474", 907.18474, kUS},
    {Mass, "Milligrams", kCommandLine, "mg", "milligram|milligramme|milligrammes", "0.000001", 0.000001, kSI},
    {Mass, "Micrograms", kCommandLine, "µg|μg|ug", "mcg|microgram|microgramme|microgrammes", "0.000000001", 0.000000001, kSI},
    {Mass, "Tonnes", kCommandLine, "t|Mg", "tonne|metric ton|metric tons|megagram|megagrams", "1000", 1000, kSI},
    {Mass, "Stones", kCommandLine, "", "st|stone", "6.35029318", 6.35029318, kUK},
    {Mass, "Grains", kCommandLine, "", "gr|grain", "0.00006479891", 0.00006479891, kYard1959},
    {Mass, "Drams", kCommandLine, "", "dr|dram|avoirdupois dram|avoirdupois drams", "0.0017718451953125", 0.0017718451953125, kYard1959},
    {Mass, "Drams(Apothecaries)", kCommandLine, "", "apothecaries' dram|apothecaries' drams|apothecaries dram|apothecaries drams", "0.0038879346", 0.0038879346, kNIST},
    {Mass, "Hundredweights(Long)", kCommandLine, "", "long cwt|long hundredweight|long hundredweights|UK cwt|UK hundredweight|UK hundredweights|imperial hundredweight|imperial hundredweights", "50.80234544", 50.80234544, kUK},
    {Mass, "Hundredweights(Short)", kCommandLine, "", "short cwt|short hundredweight|short hundredweights|US cwt|US hundredweight|US hundredweights", "45.359237", 45.359237, kUS},
    {Mass, "Slugs", kCommandLine, "", "slug", "0.45359237*9.80665/0.3048", 14.593902937206364, kNIST},

    // Temperature: each scale by kelvin from x.
    {Temperature, "Celsius", kWindow, "", "°C|℃|C|degC|deg C|degree C|degrees C|degree Celsius|degrees Celsius|centigrade", "(x+273.15)", 1, kSI, 273.15, 1},
    {Temperature, "Fahrenheit", kWindow, "", "°F|℉|F|degF|deg F|degree F|degrees F|degree Fahrenheit|degrees Fahrenheit", "(x+459.67)*5/9", 5.0 / 9, kNIST, 459.67, 1.8},
    {Temperature, "Kelvin", kWindow, "", "K|kelvins", "x", 1, kSI, 0, 1},
    {Temperature, "Rankine", kCommandLine, "°R", "degR|deg R|degree R|degrees R|degree Rankine|degrees Rankine", "x*5/9", 5.0 / 9, kNIST, 0, 1.8},

    // Volume, in liters.
    {Volume, "Cubic Centimeters", kWindow, "mL|ml", "cm³|cm3|cc|cu cm|cu. cm|cubic centimeter|cubic centimetre|cubic centimetres|milliliter|milliliters|millilitre|millilitres", "0.001", 0.001, kSI},
    {Volume, "Cubic Feet", kWindow, "", "ft³|ft3|cu ft|cu. ft|cubic foot", "28.316846592", 28.316846592, kYard1959},
    {Volume, "Fluid Ounces(UK)", kWindow, "", "UK fl oz|UK fl. oz|imp fl oz|imp fl. oz|UK fluid ounce|UK fluid ounces|imperial fluid ounce|imperial fluid ounces", "0.0284130625", 0.0284130625, kUK},
    {Volume, "Fluid Ounces(US)", kWindow, "", "US fl oz|US fl. oz|US fluid ounce|US fluid ounces", "0.0295735295625", 0.0295735295625, kUS},
    {Volume, "Gallons(UK)", kWindow, "", "imp gal|UK gal|imperial gallon|imperial gallons|UK gallon|UK gallons", "4.54609", 4.54609, kUK},
    {Volume, "Gallons(US)", kWindow, "", "US gal|US gallon|US gallons", "3.785411784", 3.785411784, kUS},
    {Volume, "Liters", kWindow, "L|l", "liter|litre|litres", "1", 1, kSI},
    {Volume, "Centiliters", kCommandLine, "cL|cl", "centiliter|centilitre|centilitres", "0.01", 0.01, kSI},
    {Volume, "Deciliters", kCommandLine, "dL|dl", "deciliter|decilitre|decilitres", "0.1", 0.1, kSI},
    {Volume, "Hectoliters", kCommandLine, "hL|hl", "hectoliter|hectolitre|hectolitres", "100", 100, kSI},
    {Volume, "Megaliters", kCommandLine, "ML|Ml", "megaliter|megalitre|megalitres", "1000000", 1000000, kSI},
    {Volume, "Cubic Meters", kCommandLine, "m³|m3", "cu m|cu. m|cubic meter|cubic metre|cubic metres", "1000", 1000, kSI},
    {Volume, "Cubic Inches", kCommandLine, "", "in³|in3|cu in|cu. in|cubic inch", "0.016387064", 0.016387064, kYard1959},
    {Volume, "Cubic Yards", kCommandLine, "", "yd³|yd3|cu yd|cu. yd|cubic yard", "764.554857984", 764.554857984, kYard1959},
    {Volume, "Teaspoons(US)", kCommandLine, "", "US tsp|US teaspoon|US teaspoons", "0.00492892159375", 0.00492892159375, kUS},
    {Volume, "Tablespoons(US)", kCommandLine, "", "US tbsp|US tablespoon|US tablespoons", "0.01478676478125", 0.01478676478125, kUS},
    {Volume, "Teaspoons(Metric)", kCommandLine, "", "metric tsp|metric teaspoon|metric teaspoons", "0.005", 0.005, kSI},
    {Volume, "Tablespoons(Metric)", kCommandLine, "", "metric tbsp|metric tablespoon|metric tablespoons", "0.015", 0.015, kSI},
    {Volume, "Cups(US)", kCommandLine, "", "US cup|US cups", "0.2365882365", 0.2365882365, kUS},
    {Volume, "Cups(Metric)", kCommandLine, "", "metric cup|metric cups", "0.25", 0.25, kSI},
    {Volume, "Cups(UK)", kCommandLine, "", "UK cup|UK cups|imperial cup|imperial cups", "0.284130625", 0.284130625, kUK},
    {Volume, "Pints(US)", kCommandLine, "", "US pt|US pint|US pints|US liquid pint|US liquid pints", "0.473176473", 0.473176473, kUS},
    {Volume, "Pints(US Dry)", kCommandLine, "", "US dry pt|US dry pint|US dry pints", "0.5506104713575", 0.5506104713575, kUS},
    {Volume, "Pints(UK)", kCommandLine, "", "UK pt|UK pint|UK pints|imp pt|imperial pint|imperial pints", "0.56826125", 0.56826125, kUK},
    {Volume, "Quarts(US)", kCommandLine, "", "US qt|US quart|US quarts|US liquid quart|US liquid quarts", "0.946352946", 0.946352946, kUS},
    {Volume, "Quarts(US Dry)", kCommandLine, "", "US dry qt|US dry quart|US dry quarts", "1.101220942715", 1.101220942715, kUS},
    {Volume, "Quarts(UK)", kCommandLine, "", "UK qt|UK quart|UK quarts|imp qt|imperial quart|imperial quarts", "1.1365225", 1.1365225, kUK},
    {Volume, "Barrels(Oil)", kCommandLine, "", "bbl|oil barrel|oil barrels|barrel of oil|barrels of oil", "158.987294928", 158.987294928, kUS},
    {Volume, "Barrels(US)", kCommandLine, "", "US barrel|US barrels|US liquid barrel|US liquid barrels", "119.240471196", 119.240471196, kUS},
    {Volume, "Barrels(UK)", kCommandLine, "", "UK barrel|UK barrels|imperial barrel|imperial barrels", "163.65924", 163.65924, kUK},
    {Volume, "Bushels(US)", kCommandLine, "", "US bu|US bushel|US bushels", "35.23907016688", 35.23907016688, kUS},
    {Volume, "Bushels(UK)", kCommandLine, "", "UK bu|UK bushel|UK bushels|imperial bushel|imperial bushels", "36.36872", 36.36872, kUK},

    // Speed, in meters per second.
    {Speed, "Meters per Second", kCommandLine, "m/s", "meter per second|metre per second|metres per second", "1", 1, kSI},
    {Speed, "Kilometers per Hour", kCommandLine, "km/h", "kph|kmh|kmph|km/hr|kilometer per hour|kilometre per hour|kilometres per hour", "1000/3600", 0.2777777777777778, kSI},
    {Speed, "Miles per Hour", kCommandLine, "", "mph|mi/h|mile per hour", "1609.344/3600", 0.44704, kYard1959},
    {Speed, "Knots", kCommandLine, "", "kn|kt|knot", "1852/3600", 0.5144444444444445, kSI},
    {Speed, "Feet per Second", kCommandLine, "", "ft/s|fps|foot per second", "0.3048", 0.3048, kYard1959},

    // Time, in seconds.
    {Time, "Seconds", kCommandLine, "s", "sec|secs|second", "1", 1, kSI},
    {Time, "Milliseconds", kCommandLine, "ms", "millisecond", "0.001", 0.001, kSI},
    {Time, "Microseconds", kCommandLine, "µs|μs|us", "microsecond", "0.000001", 0.000001, kSI},
    {Time, "Nanoseconds", kCommandLine, "ns", "nanosecond", "0.000000001", 0.000000001, kSI},
    {Time, "Minutes", kCommandLine, "min", "mins|minute", "60", 60, kSI},
    {Time, "Hours", kCommandLine, "h", "hr|hrs|hour", "3600", 3600, kSI},
    {Time, "Days", kCommandLine, "d", "day", "86400", 86400, kSI},
    {Time, "Weeks", kCommandLine, "", "wk|wks|week", "604800", 604800, kNIST},
    {Time, "Years(Julian)", kCommandLine, "", "Julian year|Julian years", "31557600", 31557600, kNIST},
    {Time, "Years(Gregorian)", kCommandLine, "", "Gregorian year|Gregorian years", "31556952", 31556952, kNIST},
    {Time, "Years(Common)", kCommandLine, "", "common year|common years", "31536000", 31536000, kNIST},

    // Pressure, in pascals.
    {Pressure, "Pascals", kCommandLine, "Pa", "pascal", "1", 1, kSI},
    {Pressure, "Hectopascals", kCommandLine, "hPa", "hectopascal", "100", 100, kSI},
    {Pressure, "Kilopascals", kCommandLine, "kPa", "kilopascal", "1000", 1000, kSI},
    {Pressure, "Megapascals", kCommandLine, "MPa", "megapascal", "1000000", 1000000, kSI},
    {Pressure, "Bars", kCommandLine, "bar", "", "100000", 100000, kSI},
    {Pressure, "Millibars", kCommandLine, "mbar", "millibar", "100", 100, kSI},
    {Pressure, "Atmospheres", kCommandLine, "", "atm|atmosphere|standard atmosphere|standard atmospheres", "101325", 101325, kSI},
    {Pressure, "Torrs", kCommandLine, "", "torr", "101325/760", 133.32236842105263, kNIST},
    {Pressure, "Millimeters of Mercury", kCommandLine, "mmHg|mm Hg", "millimeter of mercury|millimetre of mercury|millimetres of mercury", "133.322387415", 133.322387415, kNIST},
    {Pressure, "Inches of Mercury", kCommandLine, "", "inHg|in Hg|inch of mercury", "3386.388640341", 3386.388640341, kNIST},
    {Pressure, "Pounds per Square Inch", kCommandLine, "", "psi|lbf/in²|lbf/in2|pound per square inch", "0.45359237*9.80665/0.00064516", 6894.757293168362, kNIST},

    // Energy, in joules.
    {Energy, "Joules", kCommandLine, "J", "joule", "1", 1, kSI},
    {Energy, "Kilojoules", kCommandLine, "kJ", "kilojoule", "1000", 1000, kSI},
    {Energy, "Megajoules", kCommandLine, "MJ", "megajoule", "1000000", 1000000, kSI},
    {Energy, "Watt-hours", kCommandLine, "Wh|W h|W·h", "watt-hour|watt hour|watt hours", "3600", 3600, kSI},
    {Energy, "Kilowatt-hours", kCommandLine, "kWh|kW h|kW·h", "kilowatt-hour|kilowatt hour|kilowatt hours", "3600000", 3600000, kSI},
    {Energy, "Electronvolts", kCommandLine, "eV", "electronvolt|electron volt|electron volts", "0.0000000000000000001602176634", 0.0000000000000000001602176634, kSI},
    {Energy, "Ergs", kCommandLine, "erg", "", "0.0000001", 0.0000001, kNIST},
    {Energy, "Calories(Thermochemical)", kCommandLine, "cal_th", "thermochemical calorie|thermochemical calories", "4.184", 4.184, kNIST},
    {Energy, "Calories(IT)", kCommandLine, "cal_IT", "IT calorie|IT calories|International Table calorie|International Table calories", "4.1868", 4.1868, kNIST},
    {Energy, "Kilocalories(Thermochemical)", kCommandLine, "kcal_th|Cal", "food calorie|food calories|thermochemical kilocalorie|thermochemical kilocalories", "4184", 4184, kNIST},
    {Energy, "Kilocalories(IT)", kCommandLine, "kcal_IT", "IT kilocalorie|IT kilocalories", "4186.8", 4186.8, kNIST},
    {Energy, "British Thermal Units(IT)", kCommandLine, "", "BTU|BTU_IT|British thermal unit|British thermal units", "1055.05585262", 1055.05585262, kNIST},
    {Energy, "British Thermal Units(Thermochemical)", kCommandLine, "", "BTU_th|thermochemical BTU", "4.184*453.59237*5/9", 1054.3502644888888, kNIST},
    {Energy, "Foot-pounds", kCommandLine, "", "ft·lbf|ft⋅lbf|ft lbf|ft-lbf|ft*lbf|ft·lb|ft-lb|ft lb|foot-pound|foot pound|foot pounds|foot-pound force", "0.3048*0.45359237*9.80665", 1.3558179483314003, kNIST},

    // Power, in watts.
    {Power, "Watts", kCommandLine, "W", "watt", "1", 1, kSI},
    {Power, "Milliwatts", kCommandLine, "mW", "milliwatt", "0.001", 0.001, kSI},
    {Power, "Kilowatts", kCommandLine, "kW", "kilowatt", "1000", 1000, kSI},
    {Power, "Megawatts", kCommandLine, "MW", "megawatt", "1000000", 1000000, kSI},
    {Power, "Gigawatts", kCommandLine, "GW", "gigawatt", "1000000000", 1000000000, kSI},
    {Power, "Horsepower", kCommandLine, "", "hp|mechanical horsepower|imperial horsepower", "550*0.3048*0.45359237*9.80665", 745.6998715822702, kNIST},
    {Power, "Horsepower(Metric)", kCommandLine, "PS", "metric horsepower", "75*9.80665", 735.49875, kNIST},
    {Power, "Horsepower(Electric)", kCommandLine, "", "electric horsepower|electrical horsepower", "746", 746, kNIST},
    {Power, "BTU per Hour", kCommandLine, "", "BTU/h|BTU/hr", "1055.05585262/3600", 0.2930710701722222, kNIST},

    // Data size, in bytes.
    {DataSize, "Bits", kCommandLine, "bit", "", "0.125", 0.125, kIEC},
    {DataSize, "Bytes", kCommandLine, "B", "byte|octet|octets", "1", 1, kIEC},
    {DataSize, "Kilobits", kCommandLine, "kbit|kb", "kilobit", "125", 125, kIEC},
    {DataSize, "Megabits", kCommandLine, "Mbit|Mb", "megabit", "125000", 125000, kIEC},
    {DataSize, "Gigabits", kCommandLine, "Gbit|Gb", "gigabit", "125000000", 125000000, kIEC},
    {DataSize, "Kilobytes", kCommandLine, "kB", "kilobyte", "1000", 1000, kIEC},
    {DataSize, "Megabytes", kCommandLine, "MB", "megabyte", "1000000", 1000000, kIEC},
    {DataSize, "Gigabytes", kCommandLine, "GB", "gigabyte", "1000000000", 1000000000, kIEC},
    {DataSize, "Terabytes", kCommandLine, "TB", "terabyte", "1000000000000", 1000000000000, kIEC},
    {DataSize, "Kibibytes", kCommandLine, "KiB", "kibibyte", "1024", 1024, kIEC},
    {DataSize, "Mebibytes", kCommandLine, "MiB", "mebibyte", "1048576", 1048576, kIEC},
    {DataSize, "Gibibytes", kCommandLine, "GiB", "gibibyte", "1073741824", 1073741824, kIEC},
    {DataSize, "Tebibytes", kCommandLine, "TiB", "tebibyte", "1099511627776", 1099511627776, kIEC},
};
// clang-format on

// A name more than one unit goes by, with the captions of the units it could
// mean ("|" between them); a symbol is refused only in the case written.
struct AmbiguousRow {
  std::string_view name;
  bool symbol;
  std::string_view captions;
};

// clang-format off
inline constexpr AmbiguousRow kAmbiguousNames[] = {
    // The long and the short ton differ by 12 %, and in most of the world a
    // ton is the tonne: a guess would be wrong for half the people who type it.
    {"ton", false, "tons(Long)|tons(Short)|Tonnes"},
    {"tons", false, "tons(Long)|tons(Short)|Tonnes"},
    // The UK's hundredweight is 112 pounds, the US one 100.
    {"cwt", false, "Hundredweights(Long)|Hundredweights(Short)"},
    {"hundredweight", false, "Hundredweights(Long)|Hundredweights(Short)"},
    {"hundredweights", false, "Hundredweights(Long)|Hundredweights(Short)"},
    // The UK and the US fluid ounce differ by 4 %, their gallons by 20 %,
    // their pints and quarts by 20 % (and the US dry ones by 16 %).
    {"fl oz", false, "Fluid Ounces(UK)|Fluid Ounces(US)"},
    {"fl. oz", false, "Fluid Ounces(UK)|Fluid Ounces(US)"},
    {"fluid ounce", false, "Fluid Ounces(UK)|Fluid Ounces(US)"},
    {"fluid ounces", false, "Fluid Ounces(UK)|Fluid Ounces(US)"},
    {"gal", false, "Gallons(UK)|Gallons(US)"},
    {"gallon", false, "Gallons(UK)|Gallons(US)"},
    {"gallons", false, "Gallons(UK)|Gallons(US)"},
    {"pt", false, "Pints(US)|Pints(US Dry)|Pints(UK)"},
    {"pint", false, "Pints(US)|Pints(US Dry)|Pints(UK)"},
    {"pints", false, "Pints(US)|Pints(US Dry)|Pints(UK)"},
    {"qt", false, "Quarts(US)|Quarts(US Dry)|Quarts(UK)"},
    {"quart", false, "Quarts(US)|Quarts(US Dry)|Quarts(UK)"},
    {"quarts", false, "Quarts(US)|Quarts(US Dry)|Quarts(UK)"},
    // A recipe's cup is 236.6 mL in the US, 250 mL in metric countries and
    // 284.1 mL in old British books; its spoons 14.8 or 15 mL and 4.9 or 5 mL.
    {"cup", false, "Cups(US)|Cups(Metric)|Cups(UK)"},
    {"cups", false, "Cups(US)|Cups(Metric)|Cups(UK)"},
    {"tbsp", false, "Tablespoons(US)|Tablespoons(Metric)"},
    {"tablespoon", false, "Tablespoons(US)|Tablespoons(Metric)"},
    {"tablespoons", false, "Tablespoons(US)|Tablespoons(Metric)"},
    {"tsp", false, "Teaspoons(US)|Teaspoons(Metric)"},
    {"teaspoon", false, "Teaspoons(US)|Teaspoons(Metric)"},
    {"teaspoons", false, "Teaspoons(US)|Teaspoons(Metric)"},
    // An oil barrel is 42 US gallons, a US barrel of other liquids 31.5 and
    // a UK barrel 36 imperial gallons; the bushels differ by 3 %.
    {"barrel", false, "Barrels(Oil)|Barrels(US)|Barrels(UK)"},
    {"barrels", false, "Barrels(Oil)|Barrels(US)|Barrels(UK)"},
    {"bu", false, "Bushels(US)|Bushels(UK)"},
    {"bushel", false, "Bushels(US)|Bushels(UK)"},
    {"bushels", false, "Bushels(US)|Bushels(UK)"},
    // The thermochemical and the International Table calorie differ by
    // 0.07 %: enough to change the fourth digit. "Cal" is the food calorie.
    {"cal", true, "Calories(Thermochemical)|Calories(IT)"},
    {"calorie", false, "Calories(Thermochemical)|Calories(IT)"},
    {"calories", false, "Calories(Thermochemical)|Calories(IT)"},
    {"kcal", true, "Kilocalories(Thermochemical)|Kilocalories(IT)"},
    {"kilocalorie", false, "Kilocalories(Thermochemical)|Kilocalories(IT)"},
    {"kilocalories", false, "Kilocalories(Thermochemical)|Kilocalories(IT)"},
    // A year of 365.25, 365.2425 or 365 days.
    {"yr", false, "Years(Julian)|Years(Gregorian)|Years(Common)"},
    {"yrs", false, "Years(Julian)|Years(Gregorian)|Years(Common)"},
    {"year", false, "Years(Julian)|Years(Gregorian)|Years(Common)"},
    {"years", false, "Years(Julian)|Years(Gregorian)|Years(Common)"},
    // "KB" is written for 1024 bytes as often as for 1000.
    {"KB", true, "Kilobytes|Kibibytes"},
};
// clang-format on

}  // namespace velunor::unit_data
