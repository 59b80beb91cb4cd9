#pragma once

#include "calculator/core/message_sink.h"
#include "window/calculator_names.h"

namespace zolmer {

// Shows each error in a modal message box with the error icon and the one
// button asked for, over the active window.
class MessageBoxSink : public MessageSink {
 public:
  void ShowError(std::string_view text, MessageButton button) override;
};

}  // namespace zolmer
