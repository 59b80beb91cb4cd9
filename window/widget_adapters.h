#pragma once

#include <QComboBox>
#include <QLineEdit>

#include "calculator/core/edit_field.h"
#include "calculator/core/unit_list.h"
#include "window/calculator_names.h"
#include "window/qt_text.h"

namespace zolmer {

// A QLineEdit as the calculator's edit field.
class LineEditField : public EditField {
 public:
  explicit LineEditField(QLineEdit& edit) : edit_(edit) {}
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
  int SelectedIndex() const override { return combo_.currentIndex(); }

 private:
  const QComboBox& combo_;
};

}  // namespace zolmer
