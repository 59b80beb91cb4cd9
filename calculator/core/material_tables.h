#pragma once

#include <string>
#include <string_view>

namespace linecalc {

// Where a help page wants the material tables: the page's text holds these
// comments and the tables replace them when the page is shown, so the help
// always lists exactly the materials the presets offer.
inline constexpr std::string_view kSubstrateTableMarker = "<!-- substrate table -->";
inline constexpr std::string_view kConductorTableMarker = "<!-- conductor table -->";

// The substrate table as HTML: name, dielectric constant, loss tangent and
// notes (the frequency the values are quoted at, when known, first).
std::string SubstrateTableHtml();

// The conductor table as HTML: name, conductivity in S/m and notes.
std::string ConductorTableHtml();

// A conductivity in S/m as the tables write it: in as few significant digits
// as show it exactly (at most the fields' seven), so that the large values
// read as 9.4E6 rather than 9400000.
std::string ConductivityText(double conductivity);

// `page` with each table marker replaced by its table.
std::string InsertMaterialTables(std::string_view page);

}  // namespace linecalc
