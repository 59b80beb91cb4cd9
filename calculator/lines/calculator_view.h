#pragma once

#include <string_view>

#include "calculator/core/entry_box.h"
#include "calculator/core/unit_list.h"

namespace linecalc {

// The controls of the main window as the calculator sees them, found by
// their names ("widthEditM", "heightUnitSp", "condLabel", ...). A name that
// the window does not have is a programming error.
class CalculatorView {
 public:
  virtual ~CalculatorView() = default;
  virtual EntryBox& Edit(std::string_view name) = 0;
  virtual const UnitList& Units(std::string_view name) = 0;
  // The index of the open notebook page.
  virtual int CurrentPage() const = 0;
  // Whether a control is shown, that is, not hidden by the calculator. It
  // says nothing about whether the window itself is on the screen yet.
  virtual bool IsShown(std::string_view name) const = 0;
  virtual void SetShown(std::string_view name, bool shown) = 0;
};

}  // namespace linecalc
