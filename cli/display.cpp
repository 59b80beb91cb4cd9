#include "cli/display.h"

#include <stdexcept>

#include "calculator/core/unit_conversion.h"

namespace pravelt_cli {
namespace {

// Every unit index here comes from a unit list, so a conversion never meets
// an invalid one; if it did, that is a fault of this program.
class ProgramFaultSink : public linecalc::MessageSink {
 public:
  void ShowError(std::string_view text, linecalc::MessageButton) override {
    throw std::logic_error(std::string(text));
  }
};

}  // namespace

int DisplayUnits::For(LineType type, Quantity quantity) const {
  if (const std::optional<int>& unit = chosen[IndexOf(quantity)]) return *unit;
  return DefaultUnit(type, quantity);
}

int DisplayUnits::For(LineType type, Quantity quantity, const QuantityValue& value) const {
  return value.explicitUnit ? value.unit : For(type, quantity);
}

Column QuantityColumn(Quantity quantity, int unit, bool result) {
  const QuantityInfo& info = Info(quantity);
  return Column{std::string(info.key), std::string(UnitText(quantity, unit)),
                std::string(info.caption), result, std::string(info.fixedUnit)};
}

double ShownValue(Quantity quantity, const QuantityValue& value, int unit) {
  if (unit == value.unit) return value.typed;
  return ShownValue(quantity, value.base, unit);
}

double ShownValue(Quantity quantity, double base, int unit) {
  const std::optional<linecalc::UnitFamily> family = Info(quantity).family;
  if (!family) return base;
  ProgramFaultSink faults;
  return linecalc::FromBaseUnit(*family, unit, base, faults);
}

Cell ResultCell(LineType type, const LineResults& results, Quantity quantity, int unit) {
  if (!Computes(type, quantity)) return Cell::NotComputed();
  return Cell::Number(ShownValue(quantity, ResultValue(results, quantity), unit));
}

}  // namespace pravelt_cli
