#pragma once

namespace linecalc {

// Remembers that an entry error has been reported since the user last left a
// physical or line-parameter field. The first reported error moves the focus
// to its field; later ones leave it there. Analyze and Synthesize stop while
// the flag is set. One flag belongs to one window.
class InputErrorFlag {
 public:
  void Set() { set_ = true; }
  void Clear() { set_ = false; }
  bool IsSet() const { return set_; }

 private:
  bool set_ = false;
};

}  // namespace linecalc
