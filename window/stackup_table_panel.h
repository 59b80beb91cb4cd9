#pragma once

#include <QWidget>

#include <vector>

#include "calculator/boards/layer_table.h"
#include "calculator/core/message_sink.h"
#include "calculator/tools/stackup_settings.h"
#include "window/background_solves.h"
#include "window/stackup_inputs.h"

class QLineEdit;
class QTableWidget;

namespace zolmer {

class SolveStatusLine;

// The per-layer table: for every signal layer of the stack, the width (a
// pair's width at the structure's spacing, or its spacing) that meets each
// single-ended and differential target, as `pravelt stackup-table` finds
// it; exported as CSV.
class StackupTablePanel : public QWidget {
 public:
  StackupTablePanel(StackupSource source, linecalc::MessageSink& messages,
                    QWidget* parent = nullptr);
  ~StackupTablePanel() override;

  void Compute();
  void Cancel();
  bool Running() const { return solves_.Busy(); }
  const std::vector<linecalc::LayerTableRow>& Rows() const { return rows_; }
  // The rows as CSV, lengths in the stack-up's unit; empty before a table.
  std::string Csv() const;
  bool ExportCsv(const QString& path);
  QString StatusText() const;
  QTableWidget& Table() const { return *table_; }

  void ApplySettings(const linecalc::StackupSettings& settings);
  void CollectSettings(linecalc::StackupSettings& settings) const;

 private:
  void BuildControls();
  void Finished(SolveOutcome<std::vector<linecalc::LayerTableRow>> outcome);
  void ShowRows();
  void ChooseAndExport();

  StackupSource source_;
  linecalc::MessageSink& messages_;
  std::vector<linecalc::LayerTableRow> rows_;
  int rowsUnit_ = 1;
  QLineEdit* targets_ = nullptr;
  QLineEdit* diffTargets_ = nullptr;
  QTableWidget* table_ = nullptr;
  SolveStatusLine* status_ = nullptr;
  BackgroundSolves<std::vector<linecalc::LayerTableRow>> solves_{*this};
};

}  // namespace zolmer
