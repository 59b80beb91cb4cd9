/*
 * Captures error messages in memory so that tests can compare wording, button and order with what
 * they expect. Texts() gives the wording alone, for tests where the button does not matter; shown
 * keeps growing until a test empties it.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculator/core/message_sink.h"

namespace linecalc::testing {

struct ShownMessage {
  std::string text;
  MessageButton button;
  friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

// Keeps the messages that would be shown in message boxes, in order.
class MessageRecorder : public MessageSink {
 public:
  void ShowError(std::string_view text, MessageButton button) override {
    shown.push_back({std::string(text), button});
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& message : shown) texts.push_back(message.text);
    return texts;
  }
  std::vector<ShownMessage> shown;
};

}  // namespace linecalc::testing
