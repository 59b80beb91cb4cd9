/*
 * Records messages and help requests in the order they arrive instead of opening windows, so that
 * tests can compare them with what they expect.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/message_sink.h"
#include "window/help_service.h"

namespace zolmer::testing {

struct ShownMessage {
  std::string text;
  MessageButton button;
  // Memberwise equality lets a test compare whole vectors of records, text and button together.
  friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

// Keeps the messages the window would show in message boxes.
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

struct HelpRequest {
  std::string file;
  int context;
  friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};

// Keeps the help topics the window asks for.
class HelpRecorder : public HelpService {
 public:
  void ShowHelp(std::string_view helpFile, int context) override {
    // The file name is copied into a string of its own, since the view may not outlast the call.
    requests.push_back({std::string(helpFile), context});
  }
  std::vector<HelpRequest> requests;
};

}  // namespace zolmer::testing
