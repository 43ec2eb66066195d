// Every unit's value in SI units, written from the defining documents and
// sharing nothing with the data but the captions:
// - the SI Brochure (9th edition, 2019), with the units it accepts: the
//   hectare, the litre, the tonne, the astronomical unit (IAU 2012), the
//   electronvolt (1.602176634e-19 J);
// - the international yard and pound of 1959: 0.9144 m, 0.45359237 kg;
// - NIST Handbook 44, appendix C, for the US customary units (the gallon of
//   231 cubic inches, the dry gallon of 268.8025, the bushel of 2150.42);
// - the UK Weights and Measures Act 1985, schedule 1 (the gallon 4.54609 L);
// - NIST Special Publication 811, appendix B: standard gravity 9.80665
//   m/s^2, the conventional millimetre (13.5951 g/cm^3 x 9.80665 x 1 mm) and
//   inch of mercury, the calories, the BTUs, the torr (101325/760 Pa), the
//   light-year (the Julian year at the speed of light);
// - IEC 80000-13 for the bit and the binary prefixes.
// A value is a decimal or a quotient of two decimals.
#pragma once

namespace velunor::testing {

struct Reference {
  const char* caption;
  const char* size;  // in the category's base unit; for a scale, kelvins per degree
  const char* offset = "0";  // a scale: its zero above 0 K, in its own degrees
};

// clang-format off
inline const Reference kReferences[] = {
    // Area, in square meters
    {"Hectares", "10000"},
    {"Square Centimeters", "0.0001"},
    {"Square Feet", "0.09290304"},
    {"Square Feet(US Survey)", "1440000/15499969"},   // (1200/3937 m)^2
    {"Square Inches", "0.00064516"},
    {"Square Kilometers", "1000000"},
    {"Square Meters", "1"},
    {"Square Miles", "2589988.110336"},
    {"Square Millimeters", "0.000001"},
    {"Square Yards", "0.83612736"},
    {"Acres", "4046.8564224"},                        // 43560 international square feet
    {"Acres(US Survey)", "62726400000/15499969"},     // 43560 survey square feet
    {"Ares", "100"},
    // Length, in meters
    {"Centimeters", "0.01"},
    {"Feet", "0.3048"},
    {"Feet(Survey)", "1200/3937"},
    {"Inches", "0.0254"},
    {"Meters", "1"},
    {"Miles(UK,US)", "1609.344"},
    {"Miles(Nautical)", "1852"},
    {"Yards", "0.9144"},
    {"Kilometers", "1000"},
    {"Decimeters", "0.1"},
    {"Millimeters", "0.001"},
    {"Micrometers", "0.000001"},
    {"Nanometers", "0.000000001"},
    {"Megameters", "1000000"},
    {"Angstroms", "0.0000000001"},
    {"Astronomical Units", "149597870700"},
    {"Light-years", "9460730472580800"},              // 299792458 m/s x 31557600 s
    {"Thou", "0.0000254"},
    {"Hands", "0.1016"},                              // 4 inches
    {"Fathoms", "1.8288"},                            // 6 feet
    {"Rods", "5.0292"},                               // 16.5 feet
    {"Chains", "20.1168"},                            // 66 feet
    {"Furlongs", "201.168"},                          // 660 feet
    // Mass, in kilograms
    {"Carats", "0.0002"},
    {"Grams", "0.001"},
    {"Kilograms", "1"},
    {"Ounces", "0.028349523125"},
    {"Ounces(Troy)", "0.0311034768"},
    {"Pounds", "0.45359237"},
    {"tons(Long)", "1016.0469088"},
    {"tons(Short)", "907.18474"},
    {"Milligrams", "0.000001"},
    {"Micrograms", "0.000000001"},
    {"Tonnes", "1000"},
    {"Stones", "6.35029318"},                         // 14 pounds
    {"Grains", "0.00006479891"},                      // 1/7000 pound
    {"Drams", "0.0017718451953125"},                  // 1/256 pound
    {"Drams(Apothecaries)", "0.0038879346"},          // 60 grains
    {"Hundredweights(Long)", "50.80234544"},          // 112 pounds
    {"Hundredweights(Short)", "45.359237"},           // 100 pounds
    {"Slugs", "4.4482216152605/0.3048"},              // a pound-force second squared per foot
    // Temperature: kelvins per degree, and the scale's zero
    {"Celsius", "1", "273.15"},
    {"Fahrenheit", "5/9", "459.67"},
    {"Kelvin", "1"},
    {"Rankine", "5/9"},
    // Volume, in liters
    {"Cubic Centimeters", "0.001"},
    {"Cubic Feet", "28.316846592"},
    {"Fluid Ounces(UK)", "0.0284130625"},
    {"Fluid Ounces(US)", "0.0295735295625"},
    {"Gallons(UK)", "4.54609"},
    {"Gallons(US)", "3.785411784"},
    {"Liters", "1"},
    {"Centiliters", "0.01"},
    {"Deciliters", "0.1"},
    {"Hectoliters", "100"},
    {"Megaliters", "1000000"},
    {"Cubic Meters", "1000"},
    {"Cubic Inches", "0.016387064"},
    {"Cubic Yards", "764.554857984"},
    {"Teaspoons(US)", "0.00492892159375"},            // 1/768 US gallon
    {"Tablespoons(US)", "0.01478676478125"},          // 1/256 US gallon
    {"Teaspoons(Metric)", "0.005"},
    {"Tablespoons(Metric)", "0.015"},
    {"Cups(US)", "0.2365882365"},                     // 1/16 US gallon
    {"Cups(Metric)", "0.25"},
    {"Cups(UK)", "0.284130625"},                      // 1/16 UK gallon
    {"Pints(US)", "0.473176473"},
    {"Pints(US Dry)", "0.5506104713575"},             // 1/8 of 268.8025 cubic inches
    {"Pints(UK)", "0.56826125"},
    {"Quarts(US)", "0.946352946"},
    {"Quarts(US Dry)", "1.101220942715"},
    {"Quarts(UK)", "1.1365225"},
    {"Barrels(Oil)", "158.987294928"},                // 42 US gallons
    {"Barrels(US)", "119.240471196"},                 // 31.5 US gallons
    {"Barrels(UK)", "163.65924"},                     // 36 UK gallons
    {"Bushels(US)", "35.23907016688"},                // 2150.42 cubic inches
    {"Bushels(UK)", "36.36872"},                      // 8 UK gallons
    // Speed, in meters per second
    {"Meters per Second", "1"},
    {"Kilometers per Hour", "5/18"},
    {"Miles per Hour", "0.44704"},
    {"Knots", "463/900"},                             // 1852 m an hour
    {"Feet per Second", "0.3048"},
    // Time, in seconds
    {"Seconds", "1"},
    {"Milliseconds", "0.001"},
    {"Microseconds", "0.000001"},
    {"Nanoseconds", "0.000000001"},
    {"Minutes", "60"},
    {"Hours", "3600"},
    {"Days", "86400"},
    {"Weeks", "604800"},
    {"Years(Julian)", "31557600"},                    // 365.25 days
    {"Years(Gregorian)", "31556952"},                 // 365.2425 days
    {"Years(Common)", "31536000"},                    // 365 days
    // Pressure, in pascals
    {"Pascals", "1"},
    {"Hectopascals", "100"},
    {"Kilopascals", "1000"},
    {"Megapascals", "1000000"},
    {"Bars", "100000"},
    {"Millibars", "100"},
    {"Atmospheres", "101325"},
    {"Torrs", "20265/152"},                           // 101325/760
    {"Millimeters of Mercury", "133.322387415"},
    {"Inches of Mercury", "3386.388640341"},
    {"Pounds per Square Inch", "4.4482216152605/0.00064516"},  // a pound-force on a square inch
    // Energy, in joules
    {"Joules", "1"},
    {"Kilojoules", "1000"},
    {"Megajoules", "1000000"},
    {"Watt-hours", "3600"},
    {"Kilowatt-hours", "3600000"},
    {"Electronvolts", "0.0000000000000000001602176634"},
    {"Ergs", "0.0000001"},
    {"Calories(Thermochemical)", "4.184"},
    {"Calories(IT)", "4.1868"},
    {"Kilocalories(Thermochemical)", "4184"},
    {"Kilocalories(IT)", "4186.8"},
    {"British Thermal Units(IT)", "1055.05585262"},
    {"British Thermal Units(Thermochemical)", "9489.1523804/9"},  // 4.184 J/g per kelvin, a pound, 5/9 K
    {"Foot-pounds", "1.3558179483314004"},
    // Power, in watts
    {"Watts", "1"},
    {"Milliwatts", "0.001"},
    {"Kilowatts", "1000"},
    {"Megawatts", "1000000"},
    {"Gigawatts", "1000000000"},
    {"Horsepower", "745.69987158227022"},             // 550 foot-pounds a second
    {"Horsepower(Metric)", "735.49875"},              // 75 kilogram-force meters a second
    {"Horsepower(Electric)", "746"},
    {"BTU per Hour", "1055.05585262/3600"},
    // Data size, in bytes
    {"Bits", "0.125"},
    {"Bytes", "1"},
    {"Kilobits", "125"},
    {"Megabits", "125000"},
    {"Gigabits", "125000000"},
    {"Kilobytes", "1000"},
    {"Megabytes", "1000000"},
    {"Gigabytes", "1000000000"},
    {"Terabytes", "1000000000000"},
    {"Kibibytes", "1024"},
    {"Mebibytes", "1048576"},
    {"Gibibytes", "1073741824"},
    {"Tebibytes", "1099511627776"},
};
// clang-format on

}  // namespace velunor::testing
