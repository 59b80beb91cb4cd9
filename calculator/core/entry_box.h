#pragma once

#include <string>
#include <string_view>

namespace linecalc {

// One entry as the number entry and settings code sees it. Texts are
// UTF-8.
class EntryBox {
 public:
  virtual ~EntryBox() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(std::string_view text) = 0;
  virtual void SetFocus() = 0;
  virtual void SelectAll() = 0;
};

}  // namespace linecalc
