/*
 * In-memory versions of the message sink, edit field and unit list, which let tests run code
 * without a window and then look at what it did to them.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/edit_field.h"
#include "core/message_sink.h"
#include "core/unit_list.h"

namespace zolmer::testing {

struct ShownMessage {
  std::string text;
  MessageButton button;
  friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

class RecordingMessageSink : public MessageSink {
 public:
  void ShowError(std::string_view text, MessageButton button) override {
    // The text is copied because the view need only be valid during the call, while tests read the
    // record later.
    shown.push_back({std::string(text), button});
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& message : shown) texts.push_back(message.text);
    return texts;
  }
  std::vector<ShownMessage> shown;
};

class FakeEditField : public EditField {
 public:
  explicit FakeEditField(std::string text = {}) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override { text_ = text; }
  void SetFocus() override { focused = true; }
  void SelectAll() override { allSelected = true; }

  // SetFocus and SelectAll only ever set these flags, so a test that expects a second request must
  // clear them itself first.
  bool focused = false;
  bool allSelected = false;

 private:
  std::string text_;
};

class FakeUnitList : public UnitList {
 public:
  explicit FakeUnitList(int index) : index_(index) {}
  int SelectedIndex() const override { return index_; }

 private:
  int index_;
};

}  // namespace zolmer::testing
