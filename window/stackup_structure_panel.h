#pragma once

#include <QWidget>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/boards/stackup_entries.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace zolmer {

// The structure studied on the board: its kind (with a small picture of
// each), its signal layer and reference planes chosen from the stack, and
// its dimensions; only the dimensions the kind uses are shown.
class StackupStructurePanel : public QWidget {
 public:
  explicit StackupStructurePanel(QWidget* parent = nullptr);

  // The stack's copper layers to choose from; the choices made are kept
  // where the names are still there.
  void SetLayerNames(const std::vector<std::string>& signalLayers,
                     const std::vector<std::string>& planes);

  void SetEntries(const linecalc::StructureEntries& entries);
  linecalc::StructureEntries Entries() const;
  // Writes one dimension's text ("width", "spacing").
  void SetDimension(std::string_view key, const std::string& text);
  void FocusEntry(std::string_view key);

 private:
  void BuildControls();
  void KindChanged();
  static void SelectName(QComboBox& list, const std::string& name);

  QComboBox* kind_ = nullptr;
  QComboBox* layer_ = nullptr;
  QComboBox* above_ = nullptr;
  QComboBox* below_ = nullptr;
  // Each dimension's edit field and its label, by the file's key.
  std::map<std::string, QLineEdit*, std::less<>> edits_;
  std::map<std::string, QLabel*, std::less<>> labels_;
};

}  // namespace zolmer
