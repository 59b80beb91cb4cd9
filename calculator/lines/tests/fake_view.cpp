#include "fake_view.h"

#include <utility>

namespace linecalc::testing {
namespace {

// The texts and unit indices of a first start.
const std::pair<const char*, const char*> kStartTexts[] = {
    {"widthEditM", "100"},    {"heightEditM", "100"},    {"thickEditM", "1"},
    {"widthEditSp", "20"},    {"heightEditSp", "100"},   {"thickEditSp", "1"},
    {"widthEditC", "10"},     {"gapEditC", "10"},        {"heightEditC", "100"},
    {"thickEditC", "1.0"},    {"widthEditCg", "10"},     {"gapEditCg", "10"},
    {"heightEditCg", "100"},  {"thickEditCg", "1.0"},    {"gapEditSl", "100"},
    {"heightEditSl", "1000"}, {"freqEdit", "10"},        {"condEdit", "4.1E7"},
    {"lengthEdit", "1000"},   {"lossTanEdit", "0.0005"}, {"erEdit", "12.9"},
    {"eLengthEdit", "1.0"},   {"betaEdit", "1.0"},       {"lossEdit", "0.0"},
    {"impedEdit", "50.0"},    {"effEdit", "1.0"},
};

const std::pair<const char*, int> kStartUnits[] = {
    {"widthUnitM", 0},   {"heightUnitM", 0}, {"thickUnitM", 0},  {"widthUnitSp", 0},
    {"heightUnitSp", 0}, {"thickUnitSp", 0}, {"widthUnitC", 0},  {"gapUnitC", 0},
    {"heightUnitC", 0},  {"thickUnitC", 0},  {"widthUnitCg", 0}, {"gapUnitCg", 0},
    {"heightUnitCg", 0}, {"thickUnitCg", 0}, {"gapUnitSl", 0},   {"heightUnitSl", 0},
    {"freqUnit", 3},     {"condUnit", 3},    {"lengthUnit", 0},  {"eLenUnit", 0},
    {"betaUnit", 0},     {"lossUnit", 0},
};

}  // namespace

FakeView::FakeView() {
  for (const auto& [name, text] : kStartTexts) edits_[name].text = text;
  for (const auto& [name, index] : kStartUnits) units_[name].index = index;
}

FakeEdit& FakeView::EditNamed(std::string_view name) {
  const auto found = edits_.find(name);
  if (found == edits_.end()) throw std::out_of_range("no edit field " + std::string(name));
  return found->second;
}

FakeUnits& FakeView::UnitsNamed(std::string_view name) {
  const auto found = units_.find(name);
  if (found == units_.end()) throw std::out_of_range("no unit list " + std::string(name));
  return found->second;
}

std::vector<std::string> FakeView::Focused() const {
  std::vector<std::string> names;
  for (const auto& [name, edit] : edits_) {
    if (edit.focusCount > 0) names.push_back(name);
  }
  return names;
}

}  // namespace linecalc::testing
