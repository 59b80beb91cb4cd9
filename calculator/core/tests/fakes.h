#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculator/core/entry_box.h"
#include "calculator/core/tests/message_recorder.h"
#include "calculator/core/unit_list.h"

namespace linecalc::testing {

class FakeEntryBox : public EntryBox {
 public:
  explicit FakeEntryBox(std::string text = {}) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override { text_ = text; }
  void SetFocus() override { focused = true; }
  void SelectAll() override { allSelected = true; }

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

}  // namespace linecalc::testing
