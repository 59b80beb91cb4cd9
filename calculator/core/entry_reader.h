#pragma once

#include <string_view>

#include "calculator/core/entry_box.h"
#include "calculator/core/entry_check.h"
#include "calculator/core/input_error_flag.h"
#include "calculator/core/message_sink.h"
#include "calculator/core/unit_family.h"
#include "calculator/core/unit_list.h"

namespace linecalc {

// Reads entries into stored doubles, reporting rejected entries through
// the window's message sink and input error flag.
//
// Every read leaves the target unchanged when the entry is rejected. With
// `report` false a rejected entry is dropped silently; an invalid unit
// selection is shown even then (it is a fault of the unit list, not of the
// entry) and stores 1.0 in the base unit.
class EntryReader {
 public:
  EntryReader(MessageSink& messages, InputErrorFlag& inputError)
      : messages_(messages), inputError_(inputError) {}

  // Reads a length in the unit selected in `unitList` and stores it in
  // metres. Returns whether a value was stored.
  bool ReadLengthField(double& target, const UnitList& unitList, EntryBox& field,
                       std::string_view label, bool report, LowerBound lowerBound);

  // Reads a number and stores it as parsed. Returns whether a value was stored.
  bool ReadNumberField(double& target, EntryBox& field, std::string_view label, bool report,
                       LowerBound lowerBound);

  // Reads a number in the unit selected in `unitList` of `family` and stores
  // it in the base unit; ReadLengthField is this read for the Length family.
  // The bound applies to the number as entered. A product that overflows or
  // underflows is rejected like the text itself.
  bool ReadEntryInUnit(double& target, UnitFamily family, const UnitList& unitList, EntryBox& field,
                       std::string_view label, bool report, LowerBound lowerBound);

  // Shows `message` (when `report` is set); the first error since the flag
  // was last cleared also puts the focus into `field` with its text selected.
  void ReportEntryError(std::string_view message, EntryBox& field, bool report);

 private:
  bool StoreOrReport(const EntryCheck& entry, double& target, EntryBox& field, bool report);

  MessageSink& messages_;
  InputErrorFlag& inputError_;
};

}  // namespace linecalc
