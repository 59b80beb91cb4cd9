#pragma once

#include "calculator/core/entry_reader.h"
#include "calculator/core/input_error_flag.h"
#include "calculator/core/message_sink.h"
#include "calculator/lines/calculator_state.h"
#include "calculator/lines/calculator_view.h"
#include "calculator/lines/entry_sets.h"
#include "calculator/lines/line_type.h"
#include "calculator/lines/material_presets.h"

namespace linecalc {

// The main window's behaviour without its widgets: the calculator state, the
// open line type and the input error flag, the operations that read the
// fields into the state and show the state in the fields, and the handlers
// of the window's events.
class CalculatorForm {
 public:
  CalculatorForm(CalculatorView& view, MessageSink& messages);

  KCalculator& calc() { return calc_; }
  const KCalculator& calc() const { return calc_; }
  LineType lineType() const { return lineType_; }
  const InputErrorFlag& inputError() const { return inputError_; }

  // The line type of the open page, also stored as the current line type.
  LineType CurrentLineType();

  // Reads the dimension fields of `type`.
  void ReadPhysicalFields(LineType type, bool report);
  // Reads the dimensions of the open page and the line parameters; the
  // conductivity and loss tangent only while their fields are shown.
  void ReadLineParameters(bool report);
  // Reads the electrical characteristics; only the electrical length is ever
  // reported.
  void ReadElectricalFields(bool report);

  // Writes the dimensions of the open page and every line parameter (hidden
  // ones included) into their fields.
  void ShowPhysicalFields();
  void ShowElectricalFields();

  void SetLossFieldsVisible(bool visible);
  // Shows or hides the loss controls for the current line type.
  void UpdateLossFields();

  // Event handlers of the window.

  // Window creation, after the settings file has been applied: reads every
  // field silently and applies the loss-field rule for the open page.
  void ReadAllEntriesSilently();
  // Leaving a dimension or line-parameter field.
  void LoadPhysical();
  // Leaving the impedance or electrical-length field.
  void LoadElectrical();
  // A new unit selected for a dimension or line parameter.
  void PhysUnitChanged();
  // A new unit selected for an electrical characteristic.
  void UpdateElectrical();
  // The notebook showing page `page`.
  void tLineNoteBookChange(int page);
  void analyzeClick();
  void synthesizeClick();
  // A material preset chosen: each value goes into its line-parameter field
  // as the user would type it, in the unit selected beside the field, and
  // the fields are then read as when the user leaves one. Hidden fields are
  // left as they are; when no field was written nothing is read.
  void PresetChosen(std::span<const PresetValue> values);

 private:
  void ReadEntry(const EntrySpec& entry, double& target, bool report);
  void ShowEntry(const EntrySpec& entry, double value);
  bool TypePresetValue(const PresetValue& preset);
  void ReadQuantities(std::span<const QuantityEntry> fields, bool report);
  void ShowQuantities(std::span<const QuantityEntry> fields);

  CalculatorView& view_;
  MessageSink& messages_;
  KCalculator calc_;
  LineType lineType_ = LineType::Microstrip;
  InputErrorFlag inputError_;
  EntryReader reader_;
};

}  // namespace linecalc
