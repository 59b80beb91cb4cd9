#pragma once

namespace linecalc {

// A pick-only drop-down list of units. Its selected index is a position in
// the item list of its unit family, or kNoUnitSelected (-1).
class UnitList {
 public:
  virtual ~UnitList() = default;
  virtual int SelectedIndex() const = 0;
};

}  // namespace linecalc
