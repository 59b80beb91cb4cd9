#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/core/tests/message_recorder.h"
#include "calculator/lines/calculator_view.h"

namespace linecalc::testing {

class FakeEdit : public EntryBox {
 public:
  std::string Text() const override { return text; }
  void SetText(std::string_view newText) override { text = newText; }
  void SetFocus() override { ++focusCount; }
  void SelectAll() override { selected = true; }

  std::string text;
  int focusCount = 0;
  bool selected = false;
};

class FakeUnits : public UnitList {
 public:
  int SelectedIndex() const override { return index; }
  int index = 0;
};

// Every control of the window by name, with the window's start-up texts and
// unit selections; the order in which edit fields take the focus is kept.
class FakeView : public CalculatorView {
 public:
  FakeView();

  EntryBox& Edit(std::string_view name) override { return EditNamed(name); }
  const UnitList& Units(std::string_view name) override { return UnitsNamed(name); }
  int CurrentPage() const override { return page; }
  bool IsShown(std::string_view name) const override { return !hidden.contains(std::string(name)); }
  void SetShown(std::string_view name, bool shown) override {
    if (shown)
      hidden.erase(std::string(name));
    else
      hidden.insert(std::string(name));
  }

  FakeEdit& EditNamed(std::string_view name);
  FakeUnits& UnitsNamed(std::string_view name);
  // The names of the edit fields that were given the focus, by name.
  std::vector<std::string> Focused() const;

  int page = 0;
  std::set<std::string, std::less<>> hidden;

 private:
  std::map<std::string, FakeEdit, std::less<>> edits_;
  std::map<std::string, FakeUnits, std::less<>> units_;
};

}  // namespace linecalc::testing
