#pragma once

#include <optional>
#include <string_view>

#include "calculator/core/entry_box.h"
#include "calculator/core/entry_reader.h"
#include "calculator/core/input_error_flag.h"
#include "calculator/core/message_sink.h"
#include "calculator/core/unit_list.h"
#include "calculator/tools/diff_pair.h"

namespace linecalc {

// The Differential Pair window's controls as its logic sees them, found by
// the names of PairEntries(). A name the window does not have is a
// programming error.
class PairView {
 public:
  virtual ~PairView() = default;
  virtual EntryBox& Edit(std::string_view name) = 0;
  virtual const UnitList& Units(std::string_view name) = 0;
};

// Reads the pair's entries with the main window's rules and messages, and
// writes a synthesised dimension back.
class PairForm {
 public:
  PairForm(PairView& view, MessageSink& messages);

  // Reads every entry `kind` uses, and the target impedance for a
  // synthesis. Each rejected entry is reported, the first one also gets the
  // focus; then nothing is returned.
  std::optional<PairInputs> ReadInputs(PairKind kind, bool withTarget);

  // Writes the dimension a synthesis found into its field, in its unit.
  void ShowDimension(PairUnknown unknown, double metres);

 private:
  void ReadEntry(const PairEntry& field, PairInputs& inputs);

  PairView& view_;
  MessageSink& messages_;
  InputErrorFlag inputError_;
  EntryReader reader_;
};

}  // namespace linecalc
