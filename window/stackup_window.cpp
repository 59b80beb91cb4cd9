/*
 * Takes in a board's layer stack and one structure on it, solves them for impedance and loss, and
 * seeks the dimension that gives a wanted impedance. ReadInputs turns the entries into a BoardFile
 * with solve options; the solves here start from it, and the tolerance and per-layer panels get it
 * as their source. A solve runs in solves_, and Finished records its answer, starts the slower
 * loss solve in lossSolves_ and shows the values. The members named started hold what a run began
 * with, since the entries may be edited meanwhile. ShowFile puts a board into the entries and
 * drops the answer, so answer fields have to be set after it.
 */
#include "window/stackup_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

#include "calculator/boards/board_json.h"
#include "calculator/boards/board_opening.h"
#include "calculator/core/atomic_file.h"
#include "calculator/core/number_format.h"
#include "calculator/core/settings_file.h"
#include "calculator/core/unit_family.h"
#include "calculator/lines/field_losses.h"
#include "calculator/tools/field_check.h"
#include "fields/section_synthesis.h"
#include "window/checked_entry.h"
#include "window/copy_keys.h"
#include "window/field_solver_texts.h"
#include "window/help_keys.h"
#include "window/potential_view.h"
#include "window/qt_text.h"
#include "window/scrolling_content.h"
#include "window/solve_status_line.h"
#include "window/stackup_frequency_panel.h"
#include "window/stackup_layer_editor.h"
#include "window/stackup_structure_panel.h"
#include "window/stackup_table_panel.h"
#include "window/stackup_tolerance_panel.h"

namespace zolmer {
namespace {

using linecalc::BoardFile;
using linecalc::BoardLayer;

constexpr int kStackupEditWidth = 80;
constexpr int kPictureMinimumHeight = 120;
// An index into linecalc::kLossUnitItems, from which the box is filled, so it has to follow that
// list's order.
constexpr int kLossUnitDbPerMetre = 3;  // dB/m
// A stack-up file is small; anything larger is not one.
constexpr qint64 kLargestFile = 1 << 20;
// A Qt resource path, so the example is read from the program itself and needs no file on disk.
const QString kExampleBoard = QStringLiteral(":/stackups/six-layer-board.json");
const QString kFileFilter = QStringLiteral("Stack-up files (*.json);;All files (*)");
// The goal seek's choices before the dielectric layers.
constexpr int kGoalWidth = -1, kGoalSpacing = -2;

QString Number(double value) { return ToQString(linecalc::FormatNumber(value)); }

// The text can be selected with the mouse, and it wraps so that a long result line does not widen
// the window.
QLabel* ResultLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setWordWrap(true);
  return label;
}

// Empty when the resource cannot be opened; ApplySettings hands the text to OpenBoardText either
// way and checks what comes back.
std::string ExampleText() {
  QFile file(kExampleBoard);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// The factor is the unit's size in metres: 0.0002 m in a unit of 0.001 m reads as 0.2 and the
// unit's name. The unit has to be a valid index of kLengthUnitItems, because value() throws
// without a factor and the name is taken by plain indexing.
std::string LengthText(double metres, int unit) {
  return linecalc::FormatNumber(metres /
                                linecalc::UnitFactor(linecalc::UnitFamily::Length, unit).value()) +
         ' ' + std::string(linecalc::kLengthUnitItems[static_cast<std::size_t>(unit)]);
}

}  // namespace

// Qt::Window makes this a window of its own even when it has a parent. The controls are built
// before the settings are applied, since applying them writes straight into the widgets.
StackupWindow::StackupWindow(linecalc::MessageSink& messages, HelpService& help, QWidget* parent)
    : QWidget(parent, Qt::Window), messages_(messages), help_(help) {
  setObjectName(QStringLiteral("stackupWindow"));
  setWindowTitle(QString::fromLatin1(kStackupTitle));
  // Closing this window does not count towards ending the application when its last window closes.
  setAttribute(Qt::WA_QuitOnClose, false);
  BuildControls();
  ApplySettings(linecalc::LoadStackupSettings(linecalc::SettingsFilePath()));
}

// The runs stop first because their finish callbacks use this object. The settings are saved while
// the entry widgets still exist, as QWidget deletes its children only in its own destructor, and
// they are saved here too because destroying a widget sends no close event.
StackupWindow::~StackupWindow() {
  solves_.StopAll();
  lossSolves_.StopAll();
  SaveSettings();
}

// LayersChanged uses structure_ and also goalDimension_, which comes into being only with
// BuildResults, so the layers must not change before this method is through.
void StackupWindow::BuildControls() {
  layers_ = new StackupLayerEditor(this);
  structure_ = new StackupStructurePanel(this);
  layers_->OnChanged([this] { LayersChanged(); });

  auto* layersBox = new QGroupBox(QStringLiteral("Layers (top to bottom)"), this);
  (new QVBoxLayout(layersBox))->addWidget(layers_);
  auto* structureBox = new QGroupBox(QStringLiteral("Structure"), this);
  auto* structureLayout = new QVBoxLayout(structureBox);
  structureLayout->addWidget(structure_);
  structureLayout->addStretch();
  auto* upper = new QHBoxLayout;
  // The layer table takes the width the structure's entries leave.
  upper->addWidget(layersBox, 1);
  upper->addWidget(structureBox, 0);

  // Each call reads the entries as they stand at that moment. An entry that does not read has
  // already been reported by ReadInputs, and the panel gets an empty result.
  const StackupSource source = [this] { return ReadInputs(); };
  tolerances_ = new StackupTolerancePanel(source, messages_, this);
  layerTable_ = new StackupTablePanel(source, messages_, this);
  frequency_ = new StackupFrequencyPanel(messages_, this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("stackupTabs"));
  tabs_->addTab(BuildResults(), QStringLiteral("C&ross-section"));
  tabs_->addTab(tolerances_, QStringLiteral("To&lerances"));
  tabs_->addTab(layerTable_, QStringLiteral("Per-layer tabl&e"));
  tabs_->addTab(frequency_, QStringLiteral("&Frequency"));
  status_ = new SolveStatusLine(QStringLiteral("stackupStatus"), this);

  // The layout goes on the scrolling content and not on the window itself, so the controls can be
  // scrolled when the window is too small for them.
  auto* layout = new QVBoxLayout(&ScrollingContent(*this));
  layout->addWidget(BuildTopRow());
  layout->addLayout(upper);
  layout->addWidget(tabs_, 1);
  layout->addWidget(status_);
  layout->addLayout(BuildButtons());
}

// The length unit of the entries, the frequency and the accuracy.
QWidget* StackupWindow::BuildTopRow() {
  auto* row = new QWidget(this);
  unit_ = new QComboBox(row);
  unit_->setObjectName(QStringLiteral("stackupUnit"));
  // Added in the order of kLengthUnitItems, so the box's index is itself the unit number kept in
  // the board file and passed to UnitFactor.
  for (std::string_view item : linecalc::kLengthUnitItems) unit_->addItem(ToQString(item));
  frequencyEdit_ = new QLineEdit(row);
  frequencyEdit_->setObjectName(QStringLiteral("stackupFrequency"));
  frequencyEdit_->setFixedWidth(kStackupEditWidth);
  frequencyUnit_ = new QComboBox(row);
  frequencyUnit_->setObjectName(QStringLiteral("stackupFrequencyUnit"));
  // The Tab key passes over the unit box; it is worked with the mouse.
  frequencyUnit_->setFocusPolicy(Qt::NoFocus);
  for (std::string_view item : linecalc::kFrequencyUnitItems)
    frequencyUnit_->addItem(ToQString(item));
  accuracy_ = new QComboBox(row);
  accuracy_->setObjectName(QStringLiteral("stackupAccuracy"));
  // ReadInputs casts the index to fields::Accuracy, so the names have to stand in the order of
  // that enumeration.
  for (const char* name : kAccuracyNames) accuracy_->addItem(QString::fromLatin1(name));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  const auto add = [&](const char* caption, QWidget* field) {
    auto* label = new QLabel(QString::fromLatin1(caption), row);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
  };
  add("Lengths in", unit_);
  add("Frequency", frequencyEdit_);
  layout->addWidget(frequencyUnit_);
  add("Accuracy", accuracy_);
  layout->addStretch();
  // When the signal arrives the box already shows the new unit, so the old one comes from
  // shownUnit_. It is passed by value because UnitChanged overwrites that member.
  connect(unit_, &QComboBox::currentIndexChanged, this, [this] { UnitChanged(shownUnit_); });
  return row;
}

// The box of dimensions is left empty here; LayersChanged fills it, as its choices depend on the
// stack.
QWidget* StackupWindow::BuildGoalSeek() {
  auto* box = new QGroupBox(QStringLiteral("Goal seek"), this);
  goalTarget_ = new QLineEdit(box);
  goalTarget_->setObjectName(QStringLiteral("goalTarget"));
  goalTarget_->setFixedWidth(kStackupEditWidth);
  goalTarget_->setToolTip(QStringLiteral("Z0, or Zdiff for a pair, in Ohms"));
  goalDimension_ = new QComboBox(box);
  goalDimension_->setObjectName(QStringLiteral("goalDimension"));
  auto* seek = new QPushButton(QStringLiteral("&Goal Seek"), box);
  seek->setObjectName(QStringLiteral("goalSeek"));
  connect(seek, &QPushButton::clicked, this, [this] { SeekGoal(); });
  auto* layout = new QGridLayout(box);
  auto* targetLabel = new QLabel(QStringLiteral("Target (Ohms)"), box);
  targetLabel->setBuddy(goalTarget_);
  auto* changeLabel = new QLabel(QStringLiteral("Change"), box);
  changeLabel->setBuddy(goalDimension_);
  layout->addWidget(targetLabel, 0, 0, Qt::AlignRight);
  layout->addWidget(goalTarget_, 0, 1);
  layout->addWidget(changeLabel, 1, 0, Qt::AlignRight);
  layout->addWidget(goalDimension_, 1, 1);
  layout->addWidget(seek, 2, 1);
  return box;
}

QWidget* StackupWindow::BuildResults() {
  auto* page = new QWidget(this);
  impedance_ = ResultLabel(page, "stackupImpedance");
  // The impedance stays on one line, and the modes beside it take the remaining width.
  impedance_->setWordWrap(false);
  modes_ = ResultLabel(page, "stackupModes");
  eeff_ = ResultLabel(page, "stackupEeff");
  loss_ = ResultLabel(page, "stackupLoss");
  solverNote_ = ResultLabel(page, "stackupSolverNote");
  lossUnit_ = new QComboBox(page);
  lossUnit_->setObjectName(QStringLiteral("stackupLossUnit"));
  for (std::string_view item : linecalc::kLossUnitItems) lossUnit_->addItem(ToQString(item));
  // Chosen before the signal is connected, so this first choice does not call ShowLoss.
  lossUnit_->setCurrentIndex(kLossUnitDbPerMetre);
  connect(lossUnit_, &QComboBox::currentIndexChanged, this, [this] { ShowLoss(); });
  picture_ = new PotentialView(page);
  picture_->setObjectName(QStringLiteral("stackupPicture"));
  // Smaller than the view's own minimum: the window also holds the stack.
  picture_->setMinimumHeight(kPictureMinimumHeight);

  auto* impedances = new QHBoxLayout;
  impedances->addWidget(impedance_);
  impedances->addWidget(modes_, 1);
  auto* lossRow = new QHBoxLayout;
  lossRow->addWidget(loss_, 1);
  auto* lossLabel = new QLabel(QStringLiteral("Loss unit"), page);
  lossLabel->setBuddy(lossUnit_);
  lossRow->addWidget(lossLabel);
  lossRow->addWidget(lossUnit_);
  auto* values = new QVBoxLayout;
  values->addLayout(impedances);
  values->addWidget(eeff_);
  values->addLayout(lossRow);
  values->addWidget(solverNote_);
  auto* valuesAndGoal = new QHBoxLayout;
  valuesAndGoal->addLayout(values, 1);
  valuesAndGoal->addWidget(BuildGoalSeek());
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(valuesAndGoal);
  layout->addWidget(picture_, 1);
  return page;
}

// Each button's action is connected with the window as its context, so Qt drops the connection
// when the window goes.
QHBoxLayout* StackupWindow::BuildButtons() {
  const auto button = [this](const char* text, const char* name, auto action) {
    auto* pushButton = new QPushButton(QString::fromLatin1(text), this);
    pushButton->setObjectName(QString::fromLatin1(name));
    connect(pushButton, &QPushButton::clicked, this, action);
    return pushButton;
  };
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(button("O&pen...", "stackupOpen", [this] { ChooseAndOpen(); }));
  buttons->addWidget(button("Save &As...", "stackupSave", [this] { ChooseAndSave(); }));
  buttons->addWidget(button("&Solve", "stackupSolve", [this] { Solve(); }));
  buttons->addWidget(button("&Cancel", "stackupCancel", [this] { Cancel(); }));
  AddHelpAndClose(*buttons, *this, help_, kStackupHelpContext);
  // The results as shown.
  CopyOnRequest(*this, [this] {
    QString text;
    // Empty labels are skipped: for a single line modes_ has no text, and the copy gets no blank
    // row for it.
    for (const QLabel* label : {impedance_, modes_, eeff_, loss_, solverNote_})
      if (!label->text().isEmpty()) text += TabRow({label->text()});
    return text;
  });
  return buttons;
}

// Gathers the entries as typed; whether they read is decided by ReadStackupEntries. The
// description is carried over from the file last shown, so that saving keeps it.
linecalc::StackupEntries StackupWindow::Entries() const {
  linecalc::StackupEntries entries;
  entries.description = description_;
  entries.unit = unit_->currentIndex();
  entries.layers = layers_->Layers();
  entries.mask = layers_->Mask();
  entries.structure = structure_->Entries();
  return entries;
}

void StackupWindow::FocusEntry(const linecalc::EntryPlace& place) {
  // The mask's entries are in the layer editor but belong to no row, so they are known by their
  // key and not by a row number.
  if (place.row >= 0 || place.key.starts_with("mask_")) {
    layers_->FocusEntry(place);
  } else {
    structure_->FocusEntry(place.key);
  }
}

// An empty result means that the message has been shown and the entry at fault has the focus, so
// callers simply return.
std::optional<BoardFile> StackupWindow::ReadFile() {
  const linecalc::StackupReading reading = linecalc::ReadStackupEntries(Entries());
  if (!reading.file) {
    messages_.ShowError(reading.message, linecalc::MessageButton::Ok);
    FocusEntry(reading.place);
  }
  return reading.file;
}

// Used for an opened file, the saved settings, a change of unit and a found goal alike. Any answer
// shown belonged to the former entries and is cleared.
void StackupWindow::ShowFile(const BoardFile& file) {
  description_ = file.description;
  const linecalc::StackupEntries entries = linecalc::EntriesOfFile(file);
  shownUnit_ = file.unit;
  {
    // Without the blocker, setting the index would call UnitChanged, which would read the entries
    // still standing from the former board and show them again in the middle of this change.
    const QSignalBlocker quiet(unit_);
    unit_->setCurrentIndex(file.unit);
  }
  // The layers go in before the structure, whose choices of signal layers and planes follow from
  // the stack.
  layers_->SetLayers(entries.layers, entries.mask);
  structure_->SetEntries(entries.structure);
  ClearAnswer();
  ShowSectionOf(file);
}

// The structure's choices follow the stack: its signal layers and planes,
// and the dielectric layers a goal seek may change.
void StackupWindow::LayersChanged() {
  std::vector<std::string> signalLayers, planes;
  const std::vector<linecalc::LayerEntry> layers = layers_->Layers();
  // Clearing the box loses the selection, so the choice is noted first. A box that is still empty
  // has no valid data and counts as Width.
  const int chosen =
      goalDimension_->currentData().isValid() ? goalDimension_->currentData().toInt() : kGoalWidth;
  goalDimension_->clear();
  goalDimension_->addItem(QStringLiteral("Width"), kGoalWidth);
  goalDimension_->addItem(QStringLiteral("Spacing"), kGoalSpacing);
  for (std::size_t row = 0; row < layers.size(); ++row) {
    const linecalc::LayerEntry& layer = layers[row];
    if (layer.kind == BoardLayer::Kind::Signal) signalLayers.push_back(layer.name);
    if (layer.kind == BoardLayer::Kind::Plane) planes.push_back(layer.name);
    if (layer.kind == BoardLayer::Kind::Dielectric) {
      // The caption counts from one and the data from zero: the fourth row reads "Thickness of
      // layer 4" and carries 3. Rows are never negative, so they cannot be mistaken for kGoalWidth
      // or kGoalSpacing.
      goalDimension_->addItem(QStringLiteral("Thickness of layer %1").arg(row + 1),
                              static_cast<int>(row));
    }
  }
  // findData gives -1 when the chosen row is gone or no longer a dielectric, and the maximum turns
  // that into 0, the Width item.
  goalDimension_->setCurrentIndex(std::max(goalDimension_->findData(chosen), 0));
  structure_->SetLayerNames(signalLayers, planes);
}

// The entries are shown again in the new unit when they read in the old one;
// otherwise their numbers stay and are taken in the new unit.
void StackupWindow::UnitChanged(int previous) {
  linecalc::StackupEntries entries = Entries();
  entries.unit = previous;
  // Set before the early return, so the member agrees with the box even when the entries do not
  // read. The answer shown then stays as well, whereas ShowFile clears it.
  shownUnit_ = unit_->currentIndex();
  const linecalc::StackupReading reading = linecalc::ReadStackupEntries(entries);
  if (!reading.file) return;
  BoardFile file = *reading.file;
  file.unit = shownUnit_;
  ShowFile(file);
}

// Returns hertz, zero allowed: 2.5 in a unit with the factor 1e9 gives 2.5e9. A missing factor
// leaves the number as typed.
std::optional<double> StackupWindow::ReadFrequency() {
  const std::optional<double> value =
      CheckedNumber(*frequencyEdit_, "Frequency", linecalc::kZeroOrAbove, messages_);
  if (!value) return std::nullopt;
  return *value *
         linecalc::UnitFactor(linecalc::UnitFamily::Frequency, frequencyUnit_->currentIndex())
             .value_or(1.0);
}

// Stops at the first failure, so a bad stack entry is reported alone and the frequency is looked
// at only once the stack reads.
std::optional<StackupInputs> StackupWindow::ReadInputs() {
  std::optional<BoardFile> file = ReadFile();
  if (!file) return std::nullopt;
  const std::optional<double> frequency = ReadFrequency();
  if (!frequency) return std::nullopt;
  StackupInputs inputs;
  inputs.file = std::move(*file);
  // A box with nothing selected has the index -1, which is taken as the first accuracy.
  inputs.options.accuracy = static_cast<fields::Accuracy>(std::max(accuracy_->currentIndex(), 0));
  inputs.options.frequency = *frequency;
  return inputs;
}

// A structure from which no section can be built empties the picture without a message: this is
// only a preview, and a solve reports its own errors.
void StackupWindow::ShowSectionOf(const BoardFile& file) {
  try {
    picture_->ShowSection(linecalc::BuildBoardSection(file.board, file.structure));
  } catch (const std::exception&) {
    picture_->Clear();
  }
}

// The work gets its own copy of the inputs because it runs in the background while the widgets
// stay open to editing; it touches no member of the window.
void StackupWindow::Solve() {
  const std::optional<StackupInputs> inputs = ReadInputs();
  if (!inputs) return;
  ShowSectionOf(inputs->file);
  StartSolve(
      inputs->options.frequency, inputs->file,
      [inputs = *inputs](const SolveTicket& ticket) {
        fields::SolveOptions options = inputs.options;
        options.cancel = ticket.cancel.get();
        options.progress = [progress = ticket.progress](double done) { progress->store(done); };
        options.pictureColumns = linecalc::kPotentialPictureColumns;
        options.pictureRows = linecalc::kPotentialPictureRows;
        // The empty second field tells Finished that this was a plain solve, so the entries are
        // left alone.
        return Solved{linecalc::SolveStackup(inputs.file, options), std::nullopt, {}};
      },
      QStringLiteral("Solving..."));
}

void StackupWindow::SeekGoal() {
  const std::optional<double> target =
      CheckedNumber(*goalTarget_, "Target impedance", linecalc::kAboveZero, messages_);
  if (!target) return;
  const std::optional<StackupInputs> inputs = ReadInputs();
  if (!inputs) return;
  linecalc::GoalRequest request;
  request.target = *target;
  const int chosen = goalDimension_->currentData().toInt();
  // The data is either one of the two negative constants or a row: "Thickness of layer 4" carries
  // 3, which selects DielectricThickness with layer 3.
  request.dimension = chosen == kGoalWidth     ? linecalc::GoalDimension::Width
                      : chosen == kGoalSpacing ? linecalc::GoalDimension::Spacing
                                               : linecalc::GoalDimension::DielectricThickness;
  request.layer = chosen >= 0 ? static_cast<std::size_t>(chosen) : 0;
  // Taken here because the background work must not touch widgets. It ends up in the status line,
  // as in "Found: thickness of layer 4 0.2 mm."
  const QString what = goalDimension_->currentText().toLower();
  StartSolve(
      inputs->options.frequency, inputs->file,
      [inputs = *inputs, request, what](const SolveTicket& ticket) {
        fields::SolveOptions options = inputs.options;
        options.cancel = ticket.cancel.get();
        options.progress = [progress = ticket.progress](double done) { progress->store(done); };
        linecalc::GoalResult goal = linecalc::SeekGoal(inputs.file, request, options);
        // The picture of the found structure.
        options.progress = nullptr;
        // The picture's size is set only now, so the seek itself runs without it and only this
        // last solve asks for a picture. Progress is unhooked so that this solve does not move the
        // bar again.
        options.pictureColumns = linecalc::kPotentialPictureColumns;
        options.pictureRows = linecalc::kPotentialPictureRows;
        goal.answer = linecalc::SolveStackup(goal.file, options);
        // Handing back the found file makes Finished put it into the entries. The value is written
        // in the unit the inputs had when the seek began.
        return Solved{goal.answer, goal.file,
                      what.toStdString() + " " + LengthText(goal.value, inputs.file.unit)};
      },
      QStringLiteral("Seeking the goal..."));
}

// Common start of a solve and a goal seek. It records the frequency, file and accuracy of this
// run, because Finished and the loss solve need them after the entries may have changed.
void StackupWindow::StartSolve(double frequency, const BoardFile& file,
                               std::function<Solved(const SolveTicket&)> work,
                               const QString& text) {
  startedFrequency_ = frequency;
  startedFile_ = file;
  startedAccuracy_ = static_cast<fields::Accuracy>(std::max(accuracy_->currentIndex(), 0));
  // A loss solve of the previous answer would otherwise finish during this run, stop its progress
  // display and overwrite its status text.
  lossSolves_.CancelAll();
  solves_.Start(
      [work = std::move(work)](const SolveTicket& ticket) {
        return RunGuarded<Solved>([&] { return work(ticket); });
      },
      [this](SolveOutcome<Solved> outcome) { Finished(std::move(outcome)); });
  status_->Started(text, [this] { return solves_.Progress(); });
}

// A missing result means failure: the old answer goes too, so no values stay beside the error
// text.
void StackupWindow::Finished(SolveOutcome<Solved> outcome) {
  status_->Stopped();
  if (!outcome.result) {
    ClearAnswer();
    status_->SetText(ToQString(outcome.error));
    return;
  }
  // This has to come before the assignments below, because ShowFile calls ClearAnswer, which
  // resets answerFile_ and losses_.
  if (outcome.result->found) ShowFile(*outcome.result->found);
  // Kept apart from startedFrequency_, so that while a newer run is under way the answer still
  // shown keeps its own frequency.
  solvedFrequency_ = startedFrequency_;
  answerFile_ = outcome.result->found ? outcome.result->found : startedFile_;
  losses_ = {};
  // Started before ShowAnswer so that lossSolves_ is already busy when ShowLoss runs, and the
  // conductor loss reads "being solved". It takes its file and frequency from the members just
  // set.
  StartLossSolve(outcome.result->found
                     ? QStringLiteral("Found: ") + ToQString(outcome.result->foundText) + '.'
                     : QStringLiteral("Solved."));
  ShowAnswer(outcome.result->answer);
}

// The losses of the answer shown, after it: the loss solve takes far longer
// than the static one, whose values need not wait for it.
void StackupWindow::StartLossSolve(const QString& doneText) {
  lossSolves_.Start(
      [file = *answerFile_, frequency = solvedFrequency_,
       accuracy = startedAccuracy_](const SolveTicket& ticket) {
        return RunGuarded<linecalc::StackupLossAnswer>([&] {
          return linecalc::StackupLossesAt(
              file, frequency, linecalc::WindowLossOptions(accuracy, ticket.cancel.get()));
        });
      },
      [this, doneText](SolveOutcome<linecalc::StackupLossAnswer> outcome) {
        // The status line goes from "Solved. Solving the losses..." to plain "Solved.", or to the
        // error. ShowLoss runs in both cases, to replace the "being solved" text.
        status_->Stopped();
        status_->SetText(outcome.result ? doneText : ToQString(outcome.error));
        if (outcome.result) losses_ = std::move(*outcome.result);
        ShowLoss();
      });
  // The loss solve tells no fraction done: a busy bar.
  status_->Started(doneText + QStringLiteral(" Solving the losses..."), [] { return -1.0; });
}

// Needs answerFile_ and solvedFrequency_ to be set already, since the frequency panel is given
// both.
void StackupWindow::ShowAnswer(const linecalc::StackupAnswer& answer) {
  answer_ = answer;
  const fields::Solution& solution = answer.solution;
  // Modes are present for a coupled pair, where Zdiff takes the place of Z0 as the main figure, as
  // it does for the goal seek's target.
  if (const std::optional<fields::CoupledModes>& modes = solution.modes) {
    impedance_->setText(QStringLiteral("Zdiff = %1 Ohms").arg(Number(modes->zdiff)));
    modes_->setText(QStringLiteral("Zodd = %1, Zeven = %2, Zcomm = %3 Ohms")
                        .arg(Number(modes->zodd), Number(modes->zeven), Number(modes->zcomm)));
    eeff_->setText(QStringLiteral("Eff. diel. const. odd = %1, even = %2")
                       .arg(Number(modes->eeffOdd), Number(modes->eeffEven)));
  } else {
    impedance_->setText(QStringLiteral("Z0 = %1 Ohms").arg(Number(solution.z0)));
    // Removes the odd and even values that an earlier answer for a pair may have left.
    modes_->clear();
    eeff_->setText(QStringLiteral("Eff. diel. const. = %1").arg(Number(solution.eeff)));
  }
  frequency_->Show(answer, *answerFile_, solvedFrequency_, lossUnit_->currentIndex());
  ShowLoss();
  // The error is a fraction and is shown in per cent: 0.004 becomes 0.4 %.
  solverNote_->setText(
      QStringLiteral("Solver error estimate: %1 %   Solve time: %2   "
                     "Unknowns: %3")
          .arg(ToQString(linecalc::FormatGeneral(solution.error * 100, kPercentDigits)))
          .arg(ToQString(linecalc::FormatDuration(solution.seconds)))
          .arg(solution.cells));
  if (solution.picture) picture_->Show(answer.section, *solution.picture);
}

// Called for a new answer, when the loss solve ends and when the loss unit changes; with no answer
// there is nothing to rewrite.
void StackupWindow::ShowLoss() {
  if (!answer_) return;
  const int unit = lossUnit_->currentIndex();
  // Losses are held in dB per metre and divided by the unit's factor: with a factor of 100, 5 dB/m
  // is shown as 0.05.
  const double factor = linecalc::UnitFactor(linecalc::UnitFamily::PerLength, unit).value();
  const QString unitName = ToQString(linecalc::kLossUnitItems[static_cast<std::size_t>(unit)]);
  const QString frequency = Number(solvedFrequency_ / 1e9);
  // Says why there is no conductor loss: its solve is still running, or the loss answer came with
  // a refusal in place of a solution.
  const QString conductor =
      lossSolves_.Busy() ? QStringLiteral("being solved") : ToQString(losses_.refusal);
  // With a loss solution, the total and both parts come from it. Until then only the dielectric
  // loss of the static answer can be shown.
  if (losses_.solution) {
    const linecalc::LossInDecibels loss =
        linecalc::DecibelsPerMetre(linecalc::StudiedMode(*losses_.solution));
    loss_->setText(QStringLiteral("Loss at %1 GHz: %2 %3 (conductor %4, dielectric %5; copper "
                                  "conductors)")
                       .arg(frequency, Number(loss.total / factor), unitName,
                            Number(loss.conductor / factor), Number(loss.dielectric / factor)));
  } else {
    loss_->setText(QStringLiteral("Dielectric loss at %1 GHz: %2 %3 (conductor loss: %4)")
                       .arg(frequency, Number(answer_->dielectricLossDbPerMetre / factor), unitName,
                            conductor));
  }
  frequency_->SetLossUnit(unit);
}

// Also cancels the loss solve, whose result would belong to an answer no longer there. The picture
// is left as it is; ShowFile redraws it itself.
void StackupWindow::ClearAnswer() {
  lossSolves_.CancelAll();
  answer_.reset();
  answerFile_.reset();
  losses_ = {};
  for (QLabel* label : {impedance_, modes_, eeff_, loss_, solverNote_}) label->clear();
  frequency_->Clear();
}

void StackupWindow::Cancel() {
  // The status text changes only when a run of this window was stopped, so calling this while
  // idle, as Open and closeEvent may do, leaves the last message in place. The panels are told in
  // either case.
  if (solves_.Busy() || lossSolves_.Busy()) {
    solves_.CancelAll();
    lossSolves_.CancelAll();
    status_->Stopped();
    status_->SetText(QStringLiteral("Cancelled."));
  }
  tolerances_->Cancel();
  layerTable_->Cancel();
  frequency_->Cancel();
}

// The loss solve is not counted, because the impedance is already on show while it runs.
bool StackupWindow::Solving() const {
  return solves_.Busy() || tolerances_->Running() || layerTable_->Running() ||
         frequency_->Running();
}

QString StackupWindow::StatusText() const { return status_->Text(); }

// The window stays unchanged until the file has been both read and accepted as a board; a failure
// is reported under the file's name and returns false.
bool StackupWindow::Open(const QString& path) {
  const linecalc::FileContent content = linecalc::ReadWholeFile(path, kLargestFile);
  const std::string name = QFileInfo(path).fileName().toStdString();
  if (content.status != linecalc::FileReadStatus::Read) {
    messages_.ShowError(name + ": the file cannot be read", linecalc::MessageButton::Ok);
    return false;
  }
  const linecalc::BoardOpening opening = linecalc::OpenBoardText(content.bytes);
  if (!opening.file) {
    messages_.ShowError(name + ": " + opening.message, linecalc::MessageButton::Ok);
    return false;
  }
  // A goal seek still running could otherwise finish later and put its own board over the opened
  // one. The "Opened" text is set afterwards because Cancel may write "Cancelled."
  Cancel();
  ShowFile(*opening.file);
  status_->SetText(QStringLiteral("Opened %1.").arg(ToQString(name)));
  return true;
}

// Entries that do not read are not written: ReadFile has then shown the reason, and the file at
// the path is not touched.
bool StackupWindow::Save(const QString& path) {
  const std::optional<BoardFile> file = ReadFile();
  if (!file) return false;
  if (const std::optional<std::string> error = linecalc::ReplaceFileAtomically(
          path, linecalc::WriteBoardFile(*file), linecalc::MissingFolder::Refuse)) {
    messages_.ShowError(*error, linecalc::MessageButton::Ok);
    return false;
  }
  status_->SetText(QStringLiteral("Saved %1.").arg(QFileInfo(path).fileName()));
  return true;
}

// An empty path means the dialog was dismissed, and nothing happens.
void StackupWindow::ChooseAndOpen() {
  const QString path =
      QFileDialog::getOpenFileName(this, QStringLiteral("Open a stack-up"), QString(), kFileFilter);
  if (!path.isEmpty()) Open(path);
}

void StackupWindow::ChooseAndSave() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save the stack-up"),
                                                    QString(), kFileFilter);
  if (!path.isEmpty()) Save(path);
}

// Reads the entries directly and not through ReadFile, so closing with a half-typed entry brings
// up no message. In that case the board last taken from the settings or the example is kept. The
// frequency and the target are stored as typed, readable or not.
linecalc::StackupSettings StackupWindow::CollectSettings() const {
  linecalc::StackupSettings settings;
  const linecalc::StackupReading reading = linecalc::ReadStackupEntries(Entries());
  settings.board = reading.file ? linecalc::WriteBoardFile(*reading.file) : lastBoardText_;
  settings.frequency = frequencyEdit_->text().toStdString();
  settings.frequencyUnit = frequencyUnit_->currentIndex();
  settings.accuracy = accuracy_->currentIndex();
  settings.goalTarget = goalTarget_->text().toStdString();
  tolerances_->CollectSettings(settings);
  layerTable_->CollectSettings(settings);
  return settings;
}

// A saved board that does not open gives way to the example. If that fails as well, the layers and
// structure stay as they are and only the other settings are applied.
void StackupWindow::ApplySettings(const linecalc::StackupSettings& settings) {
  linecalc::BoardOpening opening = linecalc::OpenBoardText(settings.board);
  if (!opening.file) opening = linecalc::OpenBoardText(ExampleText());
  if (opening.file) {
    lastBoardText_ = linecalc::WriteBoardFile(*opening.file);
    ShowFile(*opening.file);
  }
  frequencyEdit_->setText(ToQString(settings.frequency));
  frequencyUnit_->setCurrentIndex(settings.frequencyUnit);
  accuracy_->setCurrentIndex(settings.accuracy);
  goalTarget_->setText(ToQString(settings.goalTarget));
  tolerances_->ApplySettings(settings);
  layerTable_->ApplySettings(settings);
}

// A failure to write is shown to the user and goes no further, so closing and destruction carry
// on.
void StackupWindow::SaveSettings() {
  if (const std::optional<std::string> error =
          linecalc::SaveStackupSettings(linecalc::SettingsFilePath(), CollectSettings())) {
    messages_.ShowError(*error, linecalc::MessageButton::Ok);
  }
}

// Closing only hides the window unless it is set to be deleted, so the background runs are
// cancelled here and not left to the destructor.
void StackupWindow::closeEvent(QCloseEvent* event) {
  Cancel();
  SaveSettings();
  QWidget::closeEvent(event);
}

}  // namespace zolmer
