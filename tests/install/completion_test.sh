#!/usr/bin/env bash
# completion_test.sh COMPLETION_SCRIPT PROGRAM_DIR
# Loads bash-completion and the completion script for velunor-convert, then
# calls the completion function as bash does on Tab for a table of command
# lines, with the velunor-convert of PROGRAM_DIR first on the PATH.
set -uo pipefail
completion_script=$1
PATH="$2:$PATH"

if ! source /usr/share/bash-completion/bash_completion; then
  echo "FAIL: bash-completion is not installed"
  exit 1
fi
source "$completion_script"

# Each case: the words before the cursor, the last one being completed
# (separated by "|", as bash splits them), "=>", and the replies expected
# in any order (separated by "|"; nothing for no reply).
cases=(
  'velunor-convert|--r                          => --round-trip'
  'velunor-convert|--de                         => --decimal-separator'
  'velunor-convert|--                           => --decimal-separator|--round-trip|--exact|--list|--help|--version|--'
  'velunor-convert|-                            => --decimal-separator|--round-trip|--exact|--list|--help|--version|-h|--'
  'velunor-convert|kel                          => Kelvin|kelvins'
  'velunor-convert|KEL                          => Kelvin|kelvins'
  'velunor-convert|squ                          => Square\ Centimeters|Square\ Feet|Square\ Feet\(US\ Survey\)|Square\ Inches|Square\ Kilometers|Square\ Meters|Square\ Miles|Square\ Millimeters|Square\ Yards|square\ centimeter|square\ centimetre|square\ centimetres|square\ feet\ \(US\ survey\)|square\ foot|square\ inch|square\ kilometer|square\ kilometre|square\ kilometres|square\ meter|square\ metre|square\ metres|square\ mile|square\ millimeter|square\ millimetre|square\ millimetres|square\ yard'
  'velunor-convert|Square\ F                    => Square\ Feet|Square\ Feet\(US\ Survey\)|square\ feet\ \(US\ survey\)|square\ foot'
  'velunor-convert|"Square F                    => Square Feet|Square Feet(US Survey)|square feet (US survey)|square foot'
  "velunor-convert|'fluid ounces(u             => Fluid Ounces(UK)|Fluid Ounces(US)"
  'velunor-convert|Gallons\(U                   => Gallons\(UK\)|Gallons\(US\)'
  'velunor-convert|miles\(                      => Miles\(UK\,US\)|Miles\(Nautical\)'
  'velunor-convert|Celsius|Fa                   => Fahrenheit'
  'velunor-convert|--round-trip|feet|inc        => Inches|inch'
  'velunor-convert|3|Square\ Feet|Square\ Ce    => Square\ Centimeters|square\ centimeter|square\ centimetre|square\ centimetres'
  'velunor-convert|-40|Celsius|f                => F|Fahrenheit'
  'velunor-convert|3|ft|t                       => Thou|to'                 # after a value and a unit
  'velunor-convert|3|ft|to|y                    => yard|yd|Yards'      # TO after the connector
  'velunor-convert|3|ft|in|y                    => yard|yd|Yards'      # "in" as the connector
  'velunor-convert|3|ft|->|                     => Angstroms|Astronomical\ Units|Centimeters|Chains|Decimeters|Fathoms|Feet|Feet\(Survey\)|Furlongs|Hands|Inches|Kilometers|Light-years|Megameters|Meters|Micrometers|Miles\(Nautical\)|Miles\(UK\,US\)|Millimeters|Nanometers|Rods|Thou|Yards'
  'velunor-convert|ft|t                         => Thou'                    # no value first: no connector
  'velunor-convert|3|ft|to|m|                   =>'
  'velunor-convert|Meters|                      => Angstroms|Astronomical\ Units|Centimeters|Chains|Decimeters|Fathoms|Feet|Feet\(Survey\)|Furlongs|Hands|Inches|Kilometers|Light-years|Megameters|Meters|Micrometers|Miles\(Nautical\)|Miles\(UK\,US\)|Millimeters|Nanometers|Rods|Thou|Yards'
  'velunor-convert|"square feet"|square\ c     => Square\ Centimeters|square\ centimeter|square\ centimetre|square\ centimetres'
  'velunor-convert|Square\ Feet|c              => cm²|cm2'  # Area's, not Length's cm
  'velunor-convert|Celsius|Fahrenheit|          =>'
  'velunor-convert|Celsius|Fahrenheit|1|        =>'
  'velunor-convert|--decimal-separator|         =>'
  'velunor-convert|--decimal-separator|,|kel    => Kelvin|kelvins'
  'velunor-convert|--|-                         =>'
  'velunor-convert|--|kel                       => Kelvin|kelvins'
  'velunor-convert|xyz                          =>'
  # Symbols and everyday names; the names refused as ambiguous are not offered
  'velunor-convert|°                            => °C|°F|°R'
  'velunor-convert|deg                          => degC|degF|degR|deg\ C|deg\ F|deg\ R|degree\ C|degree\ Celsius|degree\ F|degree\ Fahrenheit|degree\ R|degree\ Rankine|degrees\ C|degrees\ Celsius|degrees\ F|degrees\ Fahrenheit|degrees\ R|degrees\ Rankine'
  'velunor-convert|20|°C|                       => to|Celsius|Fahrenheit|Kelvin|Rankine'  # the connector too
  'velunor-convert|ft|y                         => yard|yd|Yards'
  'velunor-convert|gal                          => Gallons\(UK\)|Gallons\(US\)'
  'velunor-convert|kg|to                        => Tonnes|tonne|tons\(Long\)|tons\(Short\)'
  'velunor-convert|"US g                        => US gal|US gallon|US gallons'
  'velunor-convert|l|imp\ g                     => imp\ gal'
  'velunor-convert|ML                           => ML|Ml|mL|ml'  # any case begun; each symbol as written
  'velunor-convert|1|km/h|m                     => m/s|mph|mi/h|meter\ per\ second|metre\ per\ second|metres\ per\ second|Meters\ per\ Second|Miles\ per\ Hour|mile\ per\ hour'  # a category beyond the window's
)

failures=0
for case in "${cases[@]}"; do
  line=${case%%=>*}
  line=${line%"${line##*[! ]}"}          # blanks before "=>"
  expected=${case#*=>}
  expected=${expected# }
  IFS='|' read -r -a COMP_WORDS <<<"$line|"  # the "|" added keeps a last empty word
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$(IFS=' '; echo "${COMP_WORDS[*]}")
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _velunor_convert velunor-convert "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd '|')
  want=$(tr '|' '\n' <<<"$expected" | LC_ALL=C sort | paste -sd '|')
  if [ "$got" != "$want" ]; then
    echo "FAIL: $COMP_LINE<Tab>"
    echo "  expected: $want"
    echo "  got:      $got"
    failures=$((failures + 1))
  fi
done
if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "completion replies as expected"
