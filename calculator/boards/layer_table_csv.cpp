#include "calculator/boards/layer_table_csv.h"

#include "calculator/core/csv_field.h"
#include "calculator/core/number_format.h"
#include "calculator/core/unit_family.h"

namespace linecalc {

std::string LayerTableCsv(const std::vector<LayerTableRow>& rows, int lengthUnit) {
  const std::string unit(kLengthUnitItems[static_cast<std::size_t>(lengthUnit)]);
  const double factor = UnitFactor(UnitFamily::Length, lengthUnit).value();
  std::string text =
      "layer,kind,target_ohm,width_" + unit + ",spacing_" + unit + ",impedance_ohm,error\n";
  for (const LayerTableRow& row : rows) {
    const bool found = row.error.empty();
    const auto length = [&](double metres) {
      return found && metres > 0 ? FormatRoundTrip(metres / factor) : std::string();
    };
    text += CsvField(row.layer) + ',' + CsvField(row.kind) + ',' + FormatRoundTrip(row.target) +
            ',' + length(row.width) + ',' + length(row.spacing) + ',' +
            (found ? FormatRoundTrip(row.impedance) : std::string()) + ',' + CsvField(row.error) +
            '\n';
  }
  return text;
}

}  // namespace linecalc
