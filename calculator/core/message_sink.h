#pragma once

#include <string_view>

namespace linecalc {

// The single button of an error box: entry and unit errors offer OK, engine
// failures offer Cancel.
enum class MessageButton { Ok, Cancel };

// Shows an error message to the user and returns when the user has closed it
// (a modal message box in the window).
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowError(std::string_view text, MessageButton button) = 0;
};

}  // namespace linecalc
