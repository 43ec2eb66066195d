// The names units go by besides their captions: each one names the unit
// written beside it here, the ambiguous ones name none, symbols keep their
// case, and no name is shared unless it is declared ambiguous.
#include "core/unit_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/unit_catalogue.h"

namespace velunor {
namespace {

struct NameCase {
  const char* name;
  const char* caption;  // of the unit the name means
};

// One line per name of the data, with the caption of its unit.
// clang-format off
constexpr NameCase kNames[] = {
    {"ha", "Hectares"},
    {"hectare", "Hectares"},
    {"cm²", "Square Centimeters"},
    {"cm2", "Square Centimeters"},  // the superscript's ASCII spelling
    {"sq cm", "Square Centimeters"},
    {"sq. cm", "Square Centimeters"},  // with the dot, as in print
    {"square centimeter", "Square Centimeters"},
    {"square centimetre", "Square Centimeters"},
    {"square centimetres", "Square Centimeters"},
    {"ft²", "Square Feet"},  // the international foot's square, not the survey foot's
    {"ft2", "Square Feet"},
    {"sq ft", "Square Feet"},
    {"sq. ft", "Square Feet"},
    {"square foot", "Square Feet"},
    {"survey ft²", "Square Feet(US Survey)"},
    {"survey ft2", "Square Feet(US Survey)"},
    {"survey sq ft", "Square Feet(US Survey)"},
    {"survey sq. ft", "Square Feet(US Survey)"},
    {"square feet (US survey)", "Square Feet(US Survey)"},  // the caption, a blank before "("
    {"US survey square foot", "Square Feet(US Survey)"},
    {"US survey square feet", "Square Feet(US Survey)"},
    {"in²", "Square Inches"},
    {"in2", "Square Inches"},
    {"sq in", "Square Inches"},
    {"sq. in", "Square Inches"},
    {"square inch", "Square Inches"},
    {"km²", "Square Kilometers"},
    {"km2", "Square Kilometers"},
    {"sq km", "Square Kilometers"},
    {"sq. km", "Square Kilometers"},
    {"square kilometer", "Square Kilometers"},
    {"square kilometre", "Square Kilometers"},
    {"square kilometres", "Square Kilometers"},
    {"m²", "Square Meters"},
    {"m2", "Square Meters"},
    {"sq m", "Square Meters"},
    {"sq. m", "Square Meters"},
    {"square meter", "Square Meters"},
    {"square metre", "Square Meters"},
    {"square metres", "Square Meters"},
    {"mi²", "Square Miles"},
    {"mi2", "Square Miles"},
    {"sq mi", "Square Miles"},
    {"sq. mi", "Square Miles"},
    {"square mile", "Square Miles"},
    {"mm²", "Square Millimeters"},
    {"mm2", "Square Millimeters"},
    {"sq mm", "Square Millimeters"},
    {"sq. mm", "Square Millimeters"},
    {"square millimeter", "Square Millimeters"},
    {"square millimetre", "Square Millimeters"},
    {"square millimetres", "Square Millimeters"},
    {"yd²", "Square Yards"},
    {"yd2", "Square Yards"},
    {"sq yd", "Square Yards"},
    {"sq. yd", "Square Yards"},
    {"square yard", "Square Yards"},
    {"ac", "Acres"},
    {"acre", "Acres"},  // the international acre
    {"international acre", "Acres"},
    {"international acres", "Acres"},
    {"survey acre", "Acres(US Survey)"},
    {"survey acres", "Acres(US Survey)"},
    {"US survey acre", "Acres(US Survey)"},
    {"US survey acres", "Acres(US Survey)"},
    {"are", "Ares"},
    {"cm", "Centimeters"},
    {"centimeter", "Centimeters"},
    {"centimetre", "Centimeters"},
    {"centimetres", "Centimeters"},
    {"ft", "Feet"},  // the international foot
    {"foot", "Feet"},
    {"survey ft", "Feet(Survey)"},
    {"survey foot", "Feet(Survey)"},
    {"survey feet", "Feet(Survey)"},
    {"feet (survey)", "Feet(Survey)"},
    {"US survey foot", "Feet(Survey)"},
    {"US survey feet", "Feet(Survey)"},
    {"in", "Inches"},
    {"inch", "Inches"},
    {"m", "Meters"},
    {"meter", "Meters"},
    {"metre", "Meters"},
    {"metres", "Meters"},
    {"mi", "Miles(UK,US)"},  // the statute mile, not the nautical one
    {"mile", "Miles(UK,US)"},
    {"miles", "Miles(UK,US)"},
    {"statute mile", "Miles(UK,US)"},
    {"statute miles", "Miles(UK,US)"},
    {"NM", "Miles(Nautical)"},  // as aviation writes it; "nm" is the nanometre
    {"nmi", "Miles(Nautical)"},
    {"nautical mile", "Miles(Nautical)"},
    {"nautical miles", "Miles(Nautical)"},
    {"yd", "Yards"},
    {"yard", "Yards"},
    {"km", "Kilometers"},
    {"kilometer", "Kilometers"},
    {"kilometre", "Kilometers"},
    {"kilometres", "Kilometers"},
    {"dm", "Decimeters"},
    {"decimeter", "Decimeters"},
    {"decimetre", "Decimeters"},
    {"decimetres", "Decimeters"},
    {"mm", "Millimeters"},
    {"millimeter", "Millimeters"},
    {"millimetre", "Millimeters"},
    {"millimetres", "Millimeters"},
    {"µm", "Micrometers"},
    {"μm", "Micrometers"},
    {"um", "Micrometers"},
    {"micrometer", "Micrometers"},
    {"micrometre", "Micrometers"},
    {"micrometres", "Micrometers"},
    {"micron", "Micrometers"},
    {"microns", "Micrometers"},
    {"nm", "Nanometers"},
    {"nanometer", "Nanometers"},
    {"nanometre", "Nanometers"},
    {"nanometres", "Nanometers"},
    {"Mm", "Megameters"},  // the megametre, not the millimetre
    {"megameter", "Megameters"},
    {"megametre", "Megameters"},
    {"megametres", "Megameters"},
    {"\xC3\x85", "Angstroms"},
    {"angstrom", "Angstroms"},
    {"ångström", "Angstroms"},
    {"ångströms", "Angstroms"},
    {"au", "Astronomical Units"},
    {"AU", "Astronomical Units"},
    {"astronomical unit", "Astronomical Units"},
    {"ly", "Light-years"},
    {"light-year", "Light-years"},
    {"light year", "Light-years"},
    {"light years", "Light-years"},
    {"lightyear", "Light-years"},
    {"lightyears", "Light-years"},
    {"mil", "Thou"},  // the thou, as in the US
    {"mils", "Thou"},
    {"hh", "Hands"},
    {"hand", "Hands"},
    {"ftm", "Fathoms"},
    {"fathom", "Fathoms"},
    {"rd", "Rods"},
    {"rod", "Rods"},
    {"pole", "Rods"},
    {"poles", "Rods"},
    {"perch", "Rods"},
    {"perches", "Rods"},
    {"ch", "Chains"},
    {"chain", "Chains"},
    {"fur", "Furlongs"},
    {"furlong", "Furlongs"},
    {"ct", "Carats"},
    {"carat", "Carats"},
    {"metric carat", "Carats"},
    {"metric carats", "Carats"},
    {"g", "Grams"},
    {"gram", "Grams"},
    {"gramme", "Grams"},
    {"grammes", "Grams"},
    {"kg", "Kilograms"},
    {"kilo", "Kilograms"},
    {"kilos", "Kilograms"},
    {"kilogram", "Kilograms"},
    {"kilogramme", "Kilograms"},
    {"kilogrammes", "Kilograms"},
    {"oz", "Ounces"},  // the ounce of mass, neither troy nor fluid
    {"ounce", "Ounces"},  // likewise
    {"avoirdupois ounce", "Ounces"},
    {"avoirdupois ounces", "Ounces"},
    {"ozt", "Ounces(Troy)"},
    {"oz t", "Ounces(Troy)"},
    {"troy oz", "Ounces(Troy)"},
    {"troy ounce", "Ounces(Troy)"},
    {"troy ounces", "Ounces(Troy)"},
    {"lb", "Pounds"},
    {"lbs", "Pounds"},
    {"pound", "Pounds"},
    {"long ton", "tons(Long)"},
    {"long tons", "tons(Long)"},
    {"imperial ton", "tons(Long)"},
    {"imperial tons", "tons(Long)"},
    {"UK ton", "tons(Long)"},
    {"UK tons", "tons(Long)"},
    {"short ton", "tons(Short)"},
    {"short tons", "tons(Short)"},
    {"US ton", "tons(Short)"},
    {"US tons", "tons(Short)"},
    {"mg", "Milligrams"},
    {"milligram", "Milligrams"},
    {"milligramme", "Milligrams"},
    {"milligrammes", "Milligrams"},
    {"µg", "Micrograms"},
    {"μg", "Micrograms"},
    {"ug", "Micrograms"},
    {"mcg", "Micrograms"},
    {"microgram", "Micrograms"},
    {"microgramme", "Micrograms"},
    {"microgrammes", "Micrograms"},
    {"t", "Tonnes"},
    {"Mg", "Tonnes"},  // the megagram is the tonne
    {"tonne", "Tonnes"},
    {"metric ton", "Tonnes"},
    {"metric tons", "Tonnes"},
    {"megagram", "Tonnes"},
    {"megagrams", "Tonnes"},
    {"st", "Stones"},
    {"stone", "Stones"},
    {"gr", "Grains"},
    {"grain", "Grains"},
    {"dr", "Drams"},
    {"dram", "Drams"},  // the avoirdupois dram
    {"avoirdupois dram", "Drams"},
    {"avoirdupois drams", "Drams"},
    {"apothecaries' dram", "Drams(Apothecaries)"},
    {"apothecaries' drams", "Drams(Apothecaries)"},
    {"apothecaries dram", "Drams(Apothecaries)"},
    {"apothecaries drams", "Drams(Apothecaries)"},
    {"long cwt", "Hundredweights(Long)"},
    {"long hundredweight", "Hundredweights(Long)"},
    {"long hundredweights", "Hundredweights(Long)"},
    {"UK cwt", "Hundredweights(Long)"},
    {"UK hundredweight", "Hundredweights(Long)"},
    {"UK hundredweights", "Hundredweights(Long)"},
    {"imperial hundredweight", "Hundredweights(Long)"},
    {"imperial hundredweights", "Hundredweights(Long)"},
    {"short cwt", "Hundredweights(Short)"},
    {"short hundredweight", "Hundredweights(Short)"},
    {"short hundredweights", "Hundredweights(Short)"},
    {"US cwt", "Hundredweights(Short)"},
    {"US hundredweight", "Hundredweights(Short)"},
    {"US hundredweights", "Hundredweights(Short)"},
    {"slug", "Slugs"},
    {"°C", "Celsius"},
    {"℃", "Celsius"},
    {"C", "Celsius"},
    {"degC", "Celsius"},
    {"deg C", "Celsius"},
    {"degree C", "Celsius"},
    {"degrees C", "Celsius"},
    {"degree Celsius", "Celsius"},
    {"degrees Celsius", "Celsius"},
    {"centigrade", "Celsius"},
    {"°F", "Fahrenheit"},
    {"℉", "Fahrenheit"},
    {"F", "Fahrenheit"},
    {"degF", "Fahrenheit"},
    {"deg F", "Fahrenheit"},
    {"degree F", "Fahrenheit"},
    {"degrees F", "Fahrenheit"},
    {"degree Fahrenheit", "Fahrenheit"},
    {"degrees Fahrenheit", "Fahrenheit"},
    {"K", "Kelvin"},
    {"kelvins", "Kelvin"},
    {"°R", "Rankine"},  // the Rankine scale; "R" alone names nothing
    {"degR", "Rankine"},
    {"deg R", "Rankine"},
    {"degree R", "Rankine"},
    {"degrees R", "Rankine"},
    {"degree Rankine", "Rankine"},
    {"degrees Rankine", "Rankine"},
    {"mL", "Cubic Centimeters"},  // the table's "ml"
    {"ml", "Cubic Centimeters"},  // a milliliter is a cubic centimeter
    {"cm³", "Cubic Centimeters"},
    {"cm3", "Cubic Centimeters"},
    {"cc", "Cubic Centimeters"},
    {"cu cm", "Cubic Centimeters"},
    {"cu. cm", "Cubic Centimeters"},
    {"cubic centimeter", "Cubic Centimeters"},
    {"cubic centimetre", "Cubic Centimeters"},
    {"cubic centimetres", "Cubic Centimeters"},
    {"milliliter", "Cubic Centimeters"},
    {"milliliters", "Cubic Centimeters"},
    {"millilitre", "Cubic Centimeters"},
    {"millilitres", "Cubic Centimeters"},
    {"ft³", "Cubic Feet"},
    {"ft3", "Cubic Feet"},
    {"cu ft", "Cubic Feet"},
    {"cu. ft", "Cubic Feet"},
    {"cubic foot", "Cubic Feet"},
    {"UK fl oz", "Fluid Ounces(UK)"},
    {"UK fl. oz", "Fluid Ounces(UK)"},
    {"imp fl oz", "Fluid Ounces(UK)"},
    {"imp fl. oz", "Fluid Ounces(UK)"},
    {"UK fluid ounce", "Fluid Ounces(UK)"},
    {"UK fluid ounces", "Fluid Ounces(UK)"},
    {"imperial fluid ounce", "Fluid Ounces(UK)"},
    {"imperial fluid ounces", "Fluid Ounces(UK)"},
    {"US fl oz", "Fluid Ounces(US)"},
    {"US fl. oz", "Fluid Ounces(US)"},
    {"US fluid ounce", "Fluid Ounces(US)"},
    {"US fluid ounces", "Fluid Ounces(US)"},
    {"imp gal", "Gallons(UK)"},
    {"UK gal", "Gallons(UK)"},
    {"imperial gallon", "Gallons(UK)"},
    {"imperial gallons", "Gallons(UK)"},
    {"UK gallon", "Gallons(UK)"},
    {"UK gallons", "Gallons(UK)"},
    {"US gal", "Gallons(US)"},
    {"US gallon", "Gallons(US)"},
    {"US gallons", "Gallons(US)"},
    {"L", "Liters"},
    {"l", "Liters"},  // the table's "L"
    {"liter", "Liters"},
    {"litre", "Liters"},
    {"litres", "Liters"},
    {"cL", "Centiliters"},
    {"cl", "Centiliters"},
    {"centiliter", "Centiliters"},
    {"centilitre", "Centiliters"},
    {"centilitres", "Centiliters"},
    {"dL", "Deciliters"},
    {"dl", "Deciliters"},
    {"deciliter", "Deciliters"},
    {"decilitre", "Deciliters"},
    {"decilitres", "Deciliters"},
    {"hL", "Hectoliters"},
    {"hl", "Hectoliters"},
    {"hectoliter", "Hectoliters"},
    {"hectolitre", "Hectoliters"},
    {"hectolitres", "Hectoliters"},
    {"ML", "Megaliters"},  // the megalitre: symbols keep their case
    {"Ml", "Megaliters"},
    {"megaliter", "Megaliters"},
    {"megalitre", "Megaliters"},
    {"megalitres", "Megaliters"},
    {"m³", "Cubic Meters"},
    {"m3", "Cubic Meters"},
    {"cu m", "Cubic Meters"},
    {"cu. m", "Cubic Meters"},
    {"cubic meter", "Cubic Meters"},
    {"cubic metre", "Cubic Meters"},
    {"cubic metres", "Cubic Meters"},
    {"in³", "Cubic Inches"},
    {"in3", "Cubic Inches"},
    {"cu in", "Cubic Inches"},
    {"cu. in", "Cubic Inches"},
    {"cubic inch", "Cubic Inches"},
    {"yd³", "Cubic Yards"},
    {"yd3", "Cubic Yards"},
    {"cu yd", "Cubic Yards"},
    {"cu. yd", "Cubic Yards"},
    {"cubic yard", "Cubic Yards"},
    {"US tsp", "Teaspoons(US)"},
    {"US teaspoon", "Teaspoons(US)"},
    {"US teaspoons", "Teaspoons(US)"},
    {"US tbsp", "Tablespoons(US)"},
    {"US tablespoon", "Tablespoons(US)"},
    {"US tablespoons", "Tablespoons(US)"},
    {"metric tsp", "Teaspoons(Metric)"},
    {"metric teaspoon", "Teaspoons(Metric)"},
    {"metric teaspoons", "Teaspoons(Metric)"},
    {"metric tbsp", "Tablespoons(Metric)"},
    {"metric tablespoon", "Tablespoons(Metric)"},
    {"metric tablespoons", "Tablespoons(Metric)"},
    {"US cup", "Cups(US)"},
    {"US cups", "Cups(US)"},
    {"metric cup", "Cups(Metric)"},
    {"metric cups", "Cups(Metric)"},
    {"UK cup", "Cups(UK)"},
    {"UK cups", "Cups(UK)"},
    {"imperial cup", "Cups(UK)"},
    {"imperial cups", "Cups(UK)"},
    {"US pt", "Pints(US)"},
    {"US pint", "Pints(US)"},
    {"US pints", "Pints(US)"},
    {"US liquid pint", "Pints(US)"},
    {"US liquid pints", "Pints(US)"},
    {"US dry pt", "Pints(US Dry)"},
    {"US dry pint", "Pints(US Dry)"},
    {"US dry pints", "Pints(US Dry)"},
    {"UK pt", "Pints(UK)"},
    {"UK pint", "Pints(UK)"},
    {"UK pints", "Pints(UK)"},
    {"imp pt", "Pints(UK)"},
    {"imperial pint", "Pints(UK)"},
    {"imperial pints", "Pints(UK)"},
    {"US qt", "Quarts(US)"},
    {"US quart", "Quarts(US)"},
    {"US quarts", "Quarts(US)"},
    {"US liquid quart", "Quarts(US)"},
    {"US liquid quarts", "Quarts(US)"},
    {"US dry qt", "Quarts(US Dry)"},
    {"US dry quart", "Quarts(US Dry)"},
    {"US dry quarts", "Quarts(US Dry)"},
    {"UK qt", "Quarts(UK)"},
    {"UK quart", "Quarts(UK)"},
    {"UK quarts", "Quarts(UK)"},
    {"imp qt", "Quarts(UK)"},
    {"imperial quart", "Quarts(UK)"},
    {"imperial quarts", "Quarts(UK)"},
    {"bbl", "Barrels(Oil)"},
    {"oil barrel", "Barrels(Oil)"},
    {"oil barrels", "Barrels(Oil)"},
    {"barrel of oil", "Barrels(Oil)"},
    {"barrels of oil", "Barrels(Oil)"},
    {"US barrel", "Barrels(US)"},
    {"US barrels", "Barrels(US)"},
    {"US liquid barrel", "Barrels(US)"},
    {"US liquid barrels", "Barrels(US)"},
    {"UK barrel", "Barrels(UK)"},
    {"UK barrels", "Barrels(UK)"},
    {"imperial barrel", "Barrels(UK)"},
    {"imperial barrels", "Barrels(UK)"},
    {"US bu", "Bushels(US)"},
    {"US bushel", "Bushels(US)"},
    {"US bushels", "Bushels(US)"},
    {"UK bu", "Bushels(UK)"},
    {"UK bushel", "Bushels(UK)"},
    {"UK bushels", "Bushels(UK)"},
    {"imperial bushel", "Bushels(UK)"},
    {"imperial bushels", "Bushels(UK)"},
    {"m/s", "Meters per Second"},
    {"meter per second", "Meters per Second"},
    {"metre per second", "Meters per Second"},
    {"metres per second", "Meters per Second"},
    {"km/h", "Kilometers per Hour"},
    {"kph", "Kilometers per Hour"},
    {"kmh", "Kilometers per Hour"},
    {"kmph", "Kilometers per Hour"},
    {"km/hr", "Kilometers per Hour"},
    {"kilometer per hour", "Kilometers per Hour"},
    {"kilometre per hour", "Kilometers per Hour"},
    {"kilometres per hour", "Kilometers per Hour"},
    {"mph", "Miles per Hour"},
    {"mi/h", "Miles per Hour"},
    {"mile per hour", "Miles per Hour"},
    {"kn", "Knots"},
    {"kt", "Knots"},
    {"knot", "Knots"},
    {"ft/s", "Feet per Second"},
    {"fps", "Feet per Second"},
    {"foot per second", "Feet per Second"},
    {"s", "Seconds"},
    {"sec", "Seconds"},
    {"secs", "Seconds"},
    {"second", "Seconds"},
    {"ms", "Milliseconds"},
    {"millisecond", "Milliseconds"},
    {"µs", "Microseconds"},
    {"μs", "Microseconds"},
    {"us", "Microseconds"},
    {"microsecond", "Microseconds"},
    {"ns", "Nanoseconds"},
    {"nanosecond", "Nanoseconds"},
    {"min", "Minutes"},
    {"mins", "Minutes"},
    {"minute", "Minutes"},
    {"h", "Hours"},
    {"hr", "Hours"},
    {"hrs", "Hours"},
    {"hour", "Hours"},
    {"d", "Days"},
    {"day", "Days"},
    {"wk", "Weeks"},
    {"wks", "Weeks"},
    {"week", "Weeks"},
    {"Julian year", "Years(Julian)"},
    {"Julian years", "Years(Julian)"},
    {"Gregorian year", "Years(Gregorian)"},
    {"Gregorian years", "Years(Gregorian)"},
    {"common year", "Years(Common)"},
    {"common years", "Years(Common)"},
    {"Pa", "Pascals"},
    {"pascal", "Pascals"},
    {"hPa", "Hectopascals"},
    {"hectopascal", "Hectopascals"},
    {"kPa", "Kilopascals"},
    {"kilopascal", "Kilopascals"},
    {"MPa", "Megapascals"},
    {"megapascal", "Megapascals"},
    {"bar", "Bars"},
    {"mbar", "Millibars"},
    {"millibar", "Millibars"},
    {"atm", "Atmospheres"},
    {"atmosphere", "Atmospheres"},
    {"standard atmosphere", "Atmospheres"},
    {"standard atmospheres", "Atmospheres"},
    {"torr", "Torrs"},
    {"mmHg", "Millimeters of Mercury"},
    {"mm Hg", "Millimeters of Mercury"},
    {"millimeter of mercury", "Millimeters of Mercury"},
    {"millimetre of mercury", "Millimeters of Mercury"},
    {"millimetres of mercury", "Millimeters of Mercury"},
    {"inHg", "Inches of Mercury"},
    {"in Hg", "Inches of Mercury"},
    {"inch of mercury", "Inches of Mercury"},
    {"psi", "Pounds per Square Inch"},
    {"lbf/in²", "Pounds per Square Inch"},
    {"lbf/in2", "Pounds per Square Inch"},
    {"pound per square inch", "Pounds per Square Inch"},
    {"J", "Joules"},
    {"joule", "Joules"},
    {"kJ", "Kilojoules"},
    {"kilojoule", "Kilojoules"},
    {"MJ", "Megajoules"},
    {"megajoule", "Megajoules"},
    {"Wh", "Watt-hours"},
    {"W h", "Watt-hours"},
    {"W·h", "Watt-hours"},
    {"watt-hour", "Watt-hours"},
    {"watt hour", "Watt-hours"},
    {"watt hours", "Watt-hours"},
    {"kWh", "Kilowatt-hours"},
    {"kW h", "Kilowatt-hours"},
    {"kW·h", "Kilowatt-hours"},
    {"kilowatt-hour", "Kilowatt-hours"},
    {"kilowatt hour", "Kilowatt-hours"},
    {"kilowatt hours", "Kilowatt-hours"},
    {"eV", "Electronvolts"},
    {"electronvolt", "Electronvolts"},
    {"electron volt", "Electronvolts"},
    {"electron volts", "Electronvolts"},
    {"erg", "Ergs"},
    {"cal_th", "Calories(Thermochemical)"},
    {"thermochemical calorie", "Calories(Thermochemical)"},
    {"thermochemical calories", "Calories(Thermochemical)"},
    {"cal_IT", "Calories(IT)"},
    {"IT calorie", "Calories(IT)"},
    {"IT calories", "Calories(IT)"},
    {"International Table calorie", "Calories(IT)"},
    {"International Table calories", "Calories(IT)"},
    {"kcal_th", "Kilocalories(Thermochemical)"},
    {"Cal", "Kilocalories(Thermochemical)"},  // the food calorie, with its capital
    {"food calorie", "Kilocalories(Thermochemical)"},
    {"food calories", "Kilocalories(Thermochemical)"},
    {"thermochemical kilocalorie", "Kilocalories(Thermochemical)"},
    {"thermochemical kilocalories", "Kilocalories(Thermochemical)"},
    {"kcal_IT", "Kilocalories(IT)"},
    {"IT kilocalorie", "Kilocalories(IT)"},
    {"IT kilocalories", "Kilocalories(IT)"},
    {"BTU", "British Thermal Units(IT)"},  // the International Table BTU
    {"BTU_IT", "British Thermal Units(IT)"},
    {"British thermal unit", "British Thermal Units(IT)"},
    {"British thermal units", "British Thermal Units(IT)"},
    {"BTU_th", "British Thermal Units(Thermochemical)"},
    {"thermochemical BTU", "British Thermal Units(Thermochemical)"},
    {"ft·lbf", "Foot-pounds"},
    {"ft⋅lbf", "Foot-pounds"},
    {"ft lbf", "Foot-pounds"},
    {"ft-lbf", "Foot-pounds"},
    {"ft*lbf", "Foot-pounds"},
    {"ft·lb", "Foot-pounds"},
    {"ft-lb", "Foot-pounds"},
    {"ft lb", "Foot-pounds"},
    {"foot-pound", "Foot-pounds"},
    {"foot pound", "Foot-pounds"},
    {"foot pounds", "Foot-pounds"},
    {"foot-pound force", "Foot-pounds"},
    {"W", "Watts"},
    {"watt", "Watts"},
    {"mW", "Milliwatts"},
    {"milliwatt", "Milliwatts"},
    {"kW", "Kilowatts"},
    {"kilowatt", "Kilowatts"},
    {"MW", "Megawatts"},
    {"megawatt", "Megawatts"},
    {"GW", "Gigawatts"},
    {"gigawatt", "Gigawatts"},
    {"hp", "Horsepower"},  // the mechanical horsepower
    {"mechanical horsepower", "Horsepower"},
    {"imperial horsepower", "Horsepower"},
    {"PS", "Horsepower(Metric)"},
    {"metric horsepower", "Horsepower(Metric)"},
    {"electric horsepower", "Horsepower(Electric)"},
    {"electrical horsepower", "Horsepower(Electric)"},
    {"BTU/h", "BTU per Hour"},
    {"BTU/hr", "BTU per Hour"},
    {"bit", "Bits"},
    {"B", "Bytes"},
    {"byte", "Bytes"},
    {"octet", "Bytes"},
    {"octets", "Bytes"},
    {"kbit", "Kilobits"},
    {"kb", "Kilobits"},  // a kilobit; "kB" is the kilobyte
    {"kilobit", "Kilobits"},
    {"Mbit", "Megabits"},
    {"Mb", "Megabits"},
    {"megabit", "Megabits"},
    {"Gbit", "Gigabits"},
    {"Gb", "Gigabits"},
    {"gigabit", "Gigabits"},
    {"kB", "Kilobytes"},
    {"kilobyte", "Kilobytes"},
    {"MB", "Megabytes"},
    {"megabyte", "Megabytes"},
    {"GB", "Gigabytes"},
    {"gigabyte", "Gigabytes"},
    {"TB", "Terabytes"},
    {"terabyte", "Terabytes"},
    {"KiB", "Kibibytes"},
    {"kibibyte", "Kibibytes"},
    {"MiB", "Mebibytes"},
    {"mebibyte", "Mebibytes"},
    {"GiB", "Gibibytes"},
    {"gibibyte", "Gibibytes"},
    {"TiB", "Tebibytes"},
    {"tebibyte", "Tebibytes"},
};
// clang-format on

std::string captionOf(UnitId unit) {
  return std::string(UnitCatalogue::unitName(unit.category, unit.index));
}

// What a typed name should give: a unit's caption, "?" for no unit, or
// "ambiguous".
std::string answerFor(const char* typed) {
  const UnitNameMatch match = UnitNames::find(typed);
  switch (match.kind) {
    case UnitNameMatch::Kind::Unit:
      return captionOf(match.unit);
    case UnitNameMatch::Kind::Ambiguous:
      return "ambiguous";
    case UnitNameMatch::Kind::Unknown:
      break;
  }
  return "?";
}

TEST(UnitNames, EachNameMeansTheUnitBesideIt) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.caption, answerFor(c.name));
  }
}

// Every name of the data is among the lines above: a name added to the
// data without its line here fails.
TEST(UnitNames, EveryNameOfTheDataHasItsLineAbove) {
  std::size_t count = 0;
  for (const UnitId unit : UnitNames::units()) {
    for (std::string_view name : UnitNames::names(unit)) {
      ++count;
      bool found = false;
      for (const NameCase& c : kNames) {
        if (c.name == name) {
          found = true;
          EXPECT_EQ(c.caption, captionOf(unit)) << name;
        }
      }
      EXPECT_TRUE(found) << name << " has no line in kNames";
    }
  }
  EXPECT_EQ(std::size(kNames), count);  // and no line names what the data does not
}

// Symbols are read in their own case only, wherever case changes the unit;
// captions and words in any case of their ASCII letters.
TEST(UnitNames, SymbolsKeepTheirCaseAndWordsDoNot) {
  struct Case {
    const char* typed;
    const char* answer;  // a caption, "?" for no unit, or "ambiguous"
  };
  const Case cases[] = {
      {"mL", "Cubic Centimeters"},  // the millilitre is the cubic centimetre
      {"ml", "Cubic Centimeters"},
      {"ML", "Megaliters"},  // never the millilitre
      {"Ml", "Megaliters"},
      {"mm", "Millimeters"},
      {"Mm", "Megameters"},
      {"MM", "?"},  // neither, rather than a guess
      {"mg", "Milligrams"},
      {"Mg", "Tonnes"},
      {"MG", "?"},
      {"mW", "Milliwatts"},
      {"MW", "Megawatts"},
      {"Mw", "?"},
      {"Mb", "Megabits"},
      {"MB", "Megabytes"},
      {"mb", "?"},
      {"kb", "Kilobits"},
      {"kB", "Kilobytes"},
      {"KB", "ambiguous"},  // 1000 or 1024 bytes
      {"Kb", "?"},
      {"KM", "?"},  // a symbol in another case is no name
      {"kM", "?"},
      {"KILOMETRE", "Kilometers"},  // a word in any case
      {"Kilometers", "Kilometers"},
      {"Cal", "Kilocalories(Thermochemical)"},  // the food calorie
      {"cal", "ambiguous"},
      {"CAL", "?"},
      {"PA", "?"},
      {"Pa", "Pascals"},
      {"feet", "Feet"},
      {"FT", "Feet"},  // no case changes the foot
      {"FT²", "Square Feet"},
      {"SQUARE FEET(us survey)", "Square Feet(US Survey)"},
      {"TONS(long)", "tons(Long)"},
      {"l", "Liters"},
      {"L", "Liters"},
      {"°c", "Celsius"},  // ASCII letters only: "°" stays itself
      {"k", "Kelvin"},
      {"°R", "Rankine"},
      {"°r", "?"},
      {"Us Gal", "Gallons(US)"},
      {"MPH", "Miles per Hour"},
      {"Psi", "Pounds per Square Inch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(c.answer, answerFor(c.typed));
  }
}

TEST(UnitNames, AmbiguousNamesAreRefusedWithTheUnitsTheyCouldMean) {
  struct Case {
    const char* typed;
    std::vector<std::string> captions;
  };
  const std::vector<std::string> tons{"tons(Long)", "tons(Short)", "Tonnes"};
  const std::vector<std::string> hundredweights{"Hundredweights(Long)", "Hundredweights(Short)"};
  const std::vector<std::string> fluidOunces{"Fluid Ounces(UK)", "Fluid Ounces(US)"};
  const std::vector<std::string> gallons{"Gallons(UK)", "Gallons(US)"};
  const std::vector<std::string> pints{"Pints(US)", "Pints(US Dry)", "Pints(UK)"};
  const std::vector<std::string> quarts{"Quarts(US)", "Quarts(US Dry)", "Quarts(UK)"};
  const std::vector<std::string> cups{"Cups(US)", "Cups(Metric)", "Cups(UK)"};
  const std::vector<std::string> tablespoons{"Tablespoons(US)", "Tablespoons(Metric)"};
  const std::vector<std::string> teaspoons{"Teaspoons(US)", "Teaspoons(Metric)"};
  const std::vector<std::string> barrels{"Barrels(Oil)", "Barrels(US)", "Barrels(UK)"};
  const std::vector<std::string> bushels{"Bushels(US)", "Bushels(UK)"};
  const std::vector<std::string> calories{"Calories(Thermochemical)", "Calories(IT)"};
  const std::vector<std::string> kilocalories{"Kilocalories(Thermochemical)", "Kilocalories(IT)"};
  const std::vector<std::string> years{"Years(Julian)", "Years(Gregorian)", "Years(Common)"};
  const Case cases[] = {
      {"ton", tons},  // the tonne too: a ton in speech in most of the world
      {"tons", tons},
      {"cwt", hundredweights},
      {"hundredweight", hundredweights},
      {"hundredweights", hundredweights},
      {"fl oz", fluidOunces},
      {"fl. oz", fluidOunces},  // the dot names no country
      {"fluid ounce", fluidOunces},
      {"fluid ounces", fluidOunces},  // the captions' plural
      {"gal", gallons},
      {"gallon", gallons},
      {"gallons", gallons},
      {"GALLONS", gallons},  // a word in any case here too
      {"pt", pints},
      {"pint", pints},
      {"pints", pints},
      {"qt", quarts},
      {"quart", quarts},
      {"quarts", quarts},
      {"cup", cups},
      {"cups", cups},
      {"tbsp", tablespoons},
      {"tablespoon", tablespoons},
      {"tablespoons", tablespoons},
      {"tsp", teaspoons},
      {"teaspoon", teaspoons},
      {"teaspoons", teaspoons},
      {"barrel", barrels},
      {"barrels", barrels},
      {"bu", bushels},
      {"bushel", bushels},
      {"bushels", bushels},
      {"cal", calories},  // a symbol: "Cal" is the food calorie
      {"calorie", calories},
      {"calories", calories},
      {"kcal", kilocalories},
      {"kilocalorie", kilocalories},
      {"kilocalories", kilocalories},
      {"yr", years},
      {"yrs", years},
      {"year", years},
      {"years", years},
      {"KB", {"Kilobytes", "Kibibytes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const UnitNameMatch match = UnitNames::find(c.typed);
    ASSERT_EQ(UnitNameMatch::Kind::Ambiguous, match.kind);
    std::vector<std::string> captions;
    for (UnitId unit : match.ambiguous->units) captions.push_back(captionOf(unit));
    EXPECT_EQ(c.captions, captions);
  }
  // and every refused name of the data is among the lines above
  for (const AmbiguousName& ambiguous : UnitNames::ambiguous()) {
    bool found = false;
    for (const Case& c : cases) found = found || ambiguous.name == c.typed;
    EXPECT_TRUE(found) << ambiguous.name << " has no line above";
  }
}

TEST(UnitNames, NamesOfNoUnitAreUnknown) {
  const char* unknown[] = {
      "R",      // the roentgen as much as the Rankine scale
      "b",      // the barn as much as the bit
      "a",      // the are, the year
      "",       " ft",      "ft ",    "sq  ft",
      "sqft",   // blanks count as they are
      "\xc2\xb0",   // the degree sign alone
      "C\xc2\xb0",  // after the letter
      "°K",
      "ft\xc2\x92",  // U+0092 where "²" (U+00B2) is: only ASCII letters fold
      "radian", "deg",  // no angles: their definitions are not rational
  };
  for (const char* name : unknown) {
    SCOPED_TRACE(name);
    EXPECT_EQ(UnitNameMatch::Kind::Unknown, UnitNames::find(name).kind);
  }
}

// No two units share a name: no two words or captions are the same in any
// case, no two symbols alike, no symbol is another unit's word or caption
// in any case; an ambiguous name is no unit's name; every name can be
// listed ("Name: a, b").
TEST(UnitNames, NoNameIsSharedUnlessDeclaredAmbiguous) {
  struct Named {
    std::string_view name;
    UnitId unit;
    bool symbol;
  };
  std::vector<Named> all;
  for (const UnitId unit : UnitNames::units()) {
    const UnitRow& row = UnitCatalogue::row(unit.category, unit.index);
    all.push_back({row.caption, unit, false});
    forEachName(row.symbols, [&](std::string_view name) { all.push_back({name, unit, true}); });
    forEachName(row.names, [&](std::string_view name) { all.push_back({name, unit, false}); });
  }
  for (const Named& n : all) {
    EXPECT_EQ(std::string_view::npos, n.name.find(", ")) << n.name;
    EXPECT_EQ(std::string_view::npos, n.name.find(": ")) << n.name;
    EXPECT_FALSE(n.name.empty());
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const Named &a = all[i], &b = all[j];
      const bool clash = a.symbol && b.symbol ? a.name == b.name : sameUnitName(a.name, b.name);
      // One unit's symbols may differ by case alone ("mL", "ml").
      if (a.unit == b.unit && a.symbol && b.symbol) continue;
      EXPECT_FALSE(clash) << a.name << " / " << b.name;
    }
    for (const AmbiguousName& ambiguous : UnitNames::ambiguous()) {
      const Named& a = all[i];
      const bool clash = a.symbol && ambiguous.symbol ? a.name == ambiguous.name
                                                      : sameUnitName(a.name, ambiguous.name);
      EXPECT_FALSE(clash) << a.name << " / " << ambiguous.name;
    }
  }
}

// Every unit once, category by category, the window's 34 first in each.
TEST(UnitNames, OneEntryForEachUnitInCatalogueOrder) {
  std::vector<std::string> expected, listed;
  for (Category category : UnitCatalogue::allCategories) {
    for (UnitIndex i = 0; i < UnitCatalogue::allUnitCount(category); ++i) {
      expected.emplace_back(UnitCatalogue::unitName(category, i));
    }
  }
  for (const UnitId unit : UnitNames::units()) listed.push_back(captionOf(unit));
  EXPECT_EQ(expected, listed);
}

}  // namespace
}  // namespace velunor
