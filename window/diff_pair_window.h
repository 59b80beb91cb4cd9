#pragma once

#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculator/core/message_sink.h"
#include "calculator/tools/diff_pair.h"
#include "calculator/tools/pair_form.h"
#include "calculator/tools/pair_settings.h"
#include "window/background_solves.h"
#include "window/calculator_names.h"
#include "window/help_service.h"
#include "window/widget_adapters.h"

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zolmer {

class SolveStatusLine;

inline constexpr char kDiffPairTitle[] = "Differential Pair";

// Coupled pairs on the field solver (edge-coupled microstrip, stripline,
// coated and embedded microstrip, broadside-coupled stripline; any of them
// with etched strips): Analyze gives the differential,
// common, odd- and even-mode impedances and both modes' effective
// dielectric constants; Synthesize finds the width or the spacing for a
// target differential impedance. Solves run on a worker thread. The entries,
// their units, the line and the choice are kept in the settings file's
// section of this window, read when it is created and written when it is
// closed or destroyed. The entries, the synthesis and the buttons stand on
// the left, the results and the cross-section on the right, so that a
// 1024x768 screen shows them all.
class DiffPairWindow : public QWidget, public PairView {
 public:
  DiffPairWindow(MessageSink& messages, HelpService& help, QWidget* parent = nullptr);
  ~DiffPairWindow() override;

  // PairView: the controls by name.
  EntryBox& Edit(std::string_view name) override;
  const UnitList& Units(std::string_view name) override;

  void Analyze();
  void Synthesize();

  bool Solving() const { return solves_.Busy(); }
  // The results shown: those of the last solve when it ended well and the
  // line has not changed since.
  const std::optional<PairResults>& Results() const { return results_; }
  QString StatusText() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // What a worker hands back: the results and, after a synthesis, the
  // dimension it found.
  struct PairAnswer {
    std::optional<PairDesign> design;
    PairResults results;
  };
  using PairOutcome = SolveOutcome<PairAnswer>;

  void BuildControls();
  // The steps of BuildControls, in the order the controls are created (the
  // order of the Tab key). The target edit field is handed to the synthesis
  // box.
  QGridLayout* BuildEntries(QLineEdit*& targetEdit);
  // One entry's label, edit field and unit list, registered by name.
  struct EntryRow {
    QLineEdit* edit;
    std::vector<QWidget*> widgets;  // label, edit field and unit list
  };
  EntryRow BuildEntryRow(const PairEntry& field);
  QGroupBox* BuildSynthesisBox(QLineEdit& targetEdit);
  QGroupBox* BuildResultsBox();
  QHBoxLayout* BuildButtons();
  void ShowRowsOf(PairKind kind);
  void KindChanged();
  void Start(PairKind kind, const PairInputs& inputs, std::optional<PairUnknown> unknown);
  void Solved(PairOutcome outcome);
  // Draws the pair's cross-section; nothing for dimensions that make none.
  void ShowSection(PairKind kind, const PairInputs& inputs);
  // Offers the substrate presets in the context menu of a dielectric
  // constant field.
  void OfferSubstratePresets(QLineEdit& edit);
  void ShowResults(const PairResults& results);
  // Empties the result fields and the solver's note.
  void ClearResults();
  PairKind SelectedKind() const;
  PairUnknown SelectedUnknown() const;

  PairSettings CollectSettings() const;
  void ApplySettings(const PairSettings& settings);
  void SaveSettings();

  MessageSink& messages_;
  HelpService& help_;
  std::unique_ptr<PairForm> form_;
  NamedControls named_;
  // Each entry's row: label, edit field and (when it has one) unit list.
  std::map<std::string, std::vector<QWidget*>, std::less<>> rows_;
  std::optional<PairResults> results_;
  class PotentialView* sectionView_ = nullptr;
  // The pair last sent to the solver, for drawing it with a synthesis' result.
  PairKind startedKind_{};
  PairInputs startedInputs_;

  QComboBox* kind_ = nullptr;
  QButtonGroup* unknown_ = nullptr;
  std::map<std::string, QLineEdit*, std::less<>> resultEntries_;
  QLabel* solverNote_ = nullptr;
  SolveStatusLine* status_ = nullptr;
  QPushButton* analyze_ = nullptr;
  QPushButton* synthesize_ = nullptr;
  // Last, so that its destructor stops the workers first.
  BackgroundSolves<PairAnswer> solves_{*this};
};

}  // namespace zolmer
