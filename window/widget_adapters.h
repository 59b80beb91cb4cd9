/*
 * Lets the calculator's code reach Qt widgets through the EntryBox and UnitList interfaces. A
 * window registers its widgets by name in NamedControls, which wraps each in an adapter; lookups
 * hand that adapter out as its interface. The adapters hold plain references, so the widgets must
 * outlive them.
 */
#pragma once

#include <QComboBox>
#include <QLineEdit>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "calculator/core/entry_box.h"
#include "calculator/core/unit_list.h"
#include "window/calculator_names.h"
#include "window/qt_text.h"

namespace zolmer {

// A QLineEdit as the calculator's edit field.
class LineEditEntry : public EntryBox {
 public:
  explicit LineEditEntry(QLineEdit& edit) : edit_(edit) {}
  std::string Text() const override { return edit_.text().toStdString(); }
  void SetText(std::string_view text) override { edit_.setText(ToQString(text)); }
  void SetFocus() override { edit_.setFocus(Qt::OtherFocusReason); }
  void SelectAll() override { edit_.selectAll(); }

 private:
  QLineEdit& edit_;
};

// A pick-only QComboBox as the calculator's unit list.
class ComboUnitList : public UnitList {
 public:
  explicit ComboUnitList(const QComboBox& combo) : combo_(combo) {}
  // This is -1 when no item is selected.
  int SelectedIndex() const override { return combo_.currentIndex(); }

 private:
  const QComboBox& combo_;
};

// A window's edit fields and unit lists, found by their control names.
class NamedControls {
 public:
  void AddEdit(std::string name, QLineEdit& edit) {
    // A name already present keeps its first edit field, because emplace does not replace an
    // entry.
    edits_.emplace(std::move(name), LineEditEntry(edit));
  }
  void AddUnitList(std::string name, const QComboBox& list) {
    unitLists_.emplace(std::move(name), ComboUnitList(list));
  }

  // The control of that name; std::out_of_range when there is none.
  EntryBox& Edit(std::string_view name) { return Find(edits_, name, "No edit field "); }
  const EntryBox& Edit(std::string_view name) const { return Find(edits_, name, "No edit field "); }
  const UnitList& Units(std::string_view name) const {
    return Find(unitLists_, name, "No unit list ");
  }

 private:
  // The doubled parentheses make the return type a reference, const for a const map, so callers
  // get the stored adapter and not a copy. For an unknown name "X", Edit throws with the text "No
  // edit field X".
  template <class Map>
  static auto Find(Map& map, std::string_view name, const char* missing)
      -> decltype((map.begin()->second)) {
    const auto found = map.find(name);
    if (found == map.end()) throw std::out_of_range(missing + std::string(name));
    return found->second;
  }

  std::map<std::string, LineEditEntry, std::less<>> edits_;
  std::map<std::string, ComboUnitList, std::less<>> unitLists_;
};

}  // namespace zolmer
