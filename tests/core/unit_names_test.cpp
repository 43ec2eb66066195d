// The names units go by besides their captions: each one names the unit
// written beside it here, the ambiguous ones name none, and no name is
// shared unless it is declared ambiguous.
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

// One line per name of the table, with the caption of its unit.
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
    {"nmi", "Miles(Nautical)"},
    {"nautical mile", "Miles(Nautical)"},
    {"nautical miles", "Miles(Nautical)"},
    {"yd", "Yards"},
    {"yard", "Yards"},
    {"ct", "Carats"},
    {"carat", "Carats"},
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
    {"oz", "Ounces"},     // the ounce of mass, neither troy nor fluid
    {"ounce", "Ounces"},  // likewise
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
    {"°C", "Celsius"},
    {"\u2103", "Celsius"},  // DEGREE CELSIUS, one character
    {"C", "Celsius"},
    {"degC", "Celsius"},
    {"deg C", "Celsius"},
    {"degree C", "Celsius"},
    {"degrees C", "Celsius"},
    {"degree Celsius", "Celsius"},
    {"degrees Celsius", "Celsius"},
    {"centigrade", "Celsius"},
    {"°F", "Fahrenheit"},
    {"\u2109", "Fahrenheit"},  // DEGREE FAHRENHEIT, one character
    {"F", "Fahrenheit"},
    {"degF", "Fahrenheit"},
    {"deg F", "Fahrenheit"},
    {"degree F", "Fahrenheit"},
    {"degrees F", "Fahrenheit"},
    {"degree Fahrenheit", "Fahrenheit"},
    {"degrees Fahrenheit", "Fahrenheit"},
    {"K", "Kelvin"},
    {"kelvins", "Kelvin"},
    {"cm³", "Cubic Centimeters"},
    {"cm3", "Cubic Centimeters"},
    {"cc", "Cubic Centimeters"},
    {"ml", "Cubic Centimeters"},  // a milliliter is a cubic centimeter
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
    {"liter", "Liters"},
    {"litre", "Liters"},
    {"litres", "Liters"},
};

std::string captionOf(UnitId unit) {
  return std::string(UnitCatalogue::unitName(unit.category, unit.index));
}

TEST(UnitNames, EachNameMeansTheUnitBesideIt) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.name);
    const UnitNameMatch match = UnitNames::find(c.name);
    ASSERT_EQ(UnitNameMatch::Kind::Unit, match.kind);
    EXPECT_EQ(c.caption, captionOf(match.unit));
  }
}

// Every name of the table is among the lines above: a name added to the
// table without its line here fails.
TEST(UnitNames, EveryNameOfTheTableHasItsLineAbove) {
  std::size_t count = 0;
  for (const UnitNameEntry& entry : UnitNames::units()) {
    for (std::string_view name : entry.names) {
      ++count;
      bool found = false;
      for (const NameCase& c : kNames) {
        if (c.name == name) {
          found = true;
          EXPECT_EQ(c.caption, captionOf(entry.unit)) << name;
        }
      }
      EXPECT_TRUE(found) << name << " has no line in kNames";
    }
  }
  EXPECT_EQ(std::size(kNames), count);  // and no line names what the table does not
}

TEST(UnitNames, CaptionsAndNamesMatchInAnyCaseOfTheirAsciiLetters) {
  struct Case {
    const char* typed;
    const char* caption;
  };
  const Case cases[] = {
      {"feet", "Feet"},
      {"SQUARE FEET(us survey)", "Square Feet(US Survey)"},
      {"TONS(long)", "tons(Long)"},
      {"l", "Liters"},              // the table's "L"
      {"mL", "Cubic Centimeters"},  // the table's "ml"
      {"°c", "Celsius"},            // ASCII letters only: "°" stays itself
      {"k", "Kelvin"},
      {"Us Gal", "Gallons(US)"},
      {"FT²", "Square Feet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const UnitNameMatch match = UnitNames::find(c.typed);
    ASSERT_EQ(UnitNameMatch::Kind::Unit, match.kind);
    EXPECT_EQ(c.caption, captionOf(match.unit));
  }
}

TEST(UnitNames, AmbiguousNamesAreRefusedWithTheUnitsTheyCouldMean) {
  struct Case {
    const char* typed;
    std::vector<std::string> captions;
  };
  const Case cases[] = {
      {"ton", {"tons(Long)", "tons(Short)"}},
      {"tons", {"tons(Long)", "tons(Short)"}},
      {"fl oz", {"Fluid Ounces(UK)", "Fluid Ounces(US)"}},
      {"fl. oz", {"Fluid Ounces(UK)", "Fluid Ounces(US)"}},  // the dot names no country
      {"fluid ounce", {"Fluid Ounces(UK)", "Fluid Ounces(US)"}},
      {"fluid ounces", {"Fluid Ounces(UK)", "Fluid Ounces(US)"}},  // the captions' plural
      {"gal", {"Gallons(UK)", "Gallons(US)"}},
      {"gallon", {"Gallons(UK)", "Gallons(US)"}},
      {"GALLONS", {"Gallons(UK)", "Gallons(US)"}},  // any case here too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const UnitNameMatch match = UnitNames::find(c.typed);
    ASSERT_EQ(UnitNameMatch::Kind::Ambiguous, match.kind);
    std::vector<std::string> captions;
    for (UnitId unit : match.ambiguous->units) captions.push_back(captionOf(unit));
    EXPECT_EQ(c.captions, captions);
  }
  EXPECT_EQ(std::size(cases), UnitNames::ambiguous().size());
}

TEST(UnitNames, NamesOfNoUnitAreUnknown) {
  const char* unknown[] = {
      "tonne",      "tonnes", "t",   "metric ton",  // no metric ton among the units
      "km",         "mm",     "pt",  "qt",
      "cup",  // lengths and volumes the catalogue lacks
      "",           " ft",    "ft ", "sq  ft",
      "sqft",       // blanks count as they are
      "\xc2\xb0",   // the degree sign alone
      "C\xc2\xb0",  // after the letter
      "°K",
      "ft\xc2\x92",  // U+0092 where "²" (U+00B2) is: only ASCII letters fold        "fl. oz",
  };
  for (const char* name : unknown) {
    SCOPED_TRACE(name);
    EXPECT_EQ(UnitNameMatch::Kind::Unknown, UnitNames::find(name).kind);
  }
}

// No two units share a name, in any case, nor a caption; an ambiguous name
// is no unit's name or caption; every name can be listed ("Name: a, b").
TEST(UnitNames, NoNameIsSharedUnlessDeclaredAmbiguous) {
  struct Named {
    std::string_view name;
    UnitId unit;
  };
  std::vector<Named> all;
  for (const UnitNameEntry& entry : UnitNames::units()) {
    all.push_back({UnitCatalogue::unitName(entry.unit.category, entry.unit.index), entry.unit});
    for (std::string_view name : entry.names) {
      all.push_back({name, entry.unit});
      EXPECT_EQ(std::string_view::npos, name.find(", ")) << name;
      EXPECT_EQ(std::string_view::npos, name.find(": ")) << name;
      EXPECT_FALSE(name.empty());
    }
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      EXPECT_FALSE(sameUnitName(all[i].name, all[j].name)) << all[i].name << " / " << all[j].name;
    }
    for (const AmbiguousName& ambiguous : UnitNames::ambiguous()) {
      EXPECT_FALSE(sameUnitName(all[i].name, ambiguous.name)) << ambiguous.name;
    }
  }
}

TEST(UnitNames, OneEntryForEachUnitInCatalogueOrder) {
  std::vector<std::string> expected, listed;
  for (Category category : UnitCatalogue::categories) {
    for (UnitIndex i = 0; i < UnitCatalogue::unitCount(category); ++i) {
      expected.emplace_back(UnitCatalogue::unitName(category, i));
    }
  }
  for (const UnitNameEntry& entry : UnitNames::units()) listed.push_back(captionOf(entry.unit));
  EXPECT_EQ(expected, listed);
  EXPECT_EQ(34u, listed.size());
}

}  // namespace
}  // namespace velunor
