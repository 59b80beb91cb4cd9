#include "window/stackup_layer_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <span>
#include <tuple>

#include "calculator/boards/board_surfaces.h"
#include "calculator/core/number_format.h"
#include "window/material_menus.h"
#include "window/qt_text.h"

namespace zolmer {
namespace {

using linecalc::BoardLayer;
using linecalc::LayerEntry;

enum Column {
  kType = 0,
  kName,
  kThickness,
  kEr,
  kTand,
  kDielectricModel,
  kReferenceFrequency,
  kRoughness,
  kRms,
  kColumns
};
constexpr std::array<const char*, kColumns> kLayerHeadings{
    "Type",        "Name",      "Thickness", "er", "tan \u03b4", "Dielectric model",
    "f ref (GHz)", "Roughness", "rms"};
constexpr std::array<const char*, 3> kTypeNames{"Signal", "Plane", "Dielectric"};
// In the order of fields::DielectricModel and fields::RoughnessModel: the
// first item stands for the solve's setting as well (constant, smooth).
constexpr std::array<const char*, 2> kDielectricModelItems{"Constant", "Djordjevic\u2013Sarkar"};
constexpr std::array<const char*, 4> kRoughnessItems{"None", "Hammerstad", "Groiss", "Huray"};
constexpr int kTableMinimumHeight = 180;
constexpr int kTableMaximumHeight = 320;
constexpr const char* kKeptProperty = "keptSettings";
constexpr int kMaskEditWidth = 70;

int TypeIndex(BoardLayer::Kind kind) { return static_cast<int>(kind); }

QString CellText(const QTableWidget& table, int row, int column) {
  const QTableWidgetItem* item = table.item(row, column);
  return item != nullptr ? item->text().trimmed() : QString();
}

// A row's settings the table does not show, kept with its type cell as
// the file gave them: a model the first item stands for given explicitly
// (constant, smooth), a Huray surface's nodules and the per-face roughness.
struct KeptSettings {
  bool explicitConstant = false, explicitSmooth = false;
  double noduleRadius = 0, nodulesPerArea = 0;
  linecalc::CopperRoughness faceRoughness;
};

QComboBox* ChoiceCell(QTableWidget& table, int row, int column, std::span<const char* const> names,
                      int current) {
  auto* choice = new QComboBox(&table);
  for (const char* name : names) choice->addItem(QString::fromUtf8(name));
  choice->setCurrentIndex(current);
  table.setCellWidget(row, column, choice);
  return choice;
}

int ChoiceIndex(const QTableWidget& table, int row, int column) {
  const auto* choice = qobject_cast<const QComboBox*>(table.cellWidget(row, column));
  return choice != nullptr ? std::max(choice->currentIndex(), 0) : 0;
}

template <typename Model>
int ModelIndex(const std::optional<Model>& model) {
  return model ? static_cast<int>(*model) : 0;
}

// The model of a choice: the first item is the solve's setting unless the
// file gave it.
template <typename Model>
std::optional<Model> ChosenModel(int index, bool explicitFirst) {
  if (index == 0 && !explicitFirst) return std::nullopt;
  return static_cast<Model>(index);
}

// A face's roughness that the file gives apart, for the roughness cell's
// tip: "top face: huray, 1 um rms".
QString FaceTip(const char* face, const std::optional<fields::Roughness>& surface) {
  if (!surface) return {};
  const std::string_view model =
      linecalc::kRoughnessModelNames[static_cast<std::size_t>(surface->model)];
  QString tip = QStringLiteral("\n%1 face: %2").arg(QLatin1String(face), ToQString(model));
  if (surface->rms > 0)
    tip += QStringLiteral(", %1 um rms").arg(ToQString(linecalc::FormatNumber(surface->rms * 1e6)));
  if (surface->noduleRadius > 0) tip += QStringLiteral(", nodules");
  return tip;
}

QString RoughnessTip(const linecalc::CopperRoughness& faces) {
  const QString apart = FaceTip("Top", faces.top) + FaceTip("Bottom", faces.bottom);
  return apart.isEmpty() ? QString() : QStringLiteral("The file gives apart:") + apart;
}

QLineEdit* MaskEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setFixedWidth(kMaskEditWidth);
  return edit;
}

}  // namespace
}  // namespace zolmer

Q_DECLARE_METATYPE(zolmer::KeptSettings)

namespace zolmer {

StackupLayerEditor::StackupLayerEditor(QWidget* parent) : QWidget(parent) { BuildControls(); }

void StackupLayerEditor::BuildControls() {
  table_ = new QTableWidget(0, kColumns, this);
  table_->setObjectName(QStringLiteral("stackupLayerTable"));
  QStringList headings;
  for (const char* heading : kLayerHeadings) headings << QString::fromUtf8(heading);
  table_->setHorizontalHeaderLabels(headings);
  // Each column as wide as its heading and its cells' widgets (the model
  // lists' longest item), the names taking what is left; the table asks
  // for the room of all its columns, so the window opens wide enough, and
  // of its rows up to a height beyond which it scrolls.
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
  table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setMinimumHeight(kTableMinimumHeight);
  table_->setMaximumHeight(kTableMaximumHeight);
  connect(table_, &QTableWidget::itemChanged, this, [this] { Changed(); });

  const auto button = [this](const char* text, const char* name, auto action) {
    auto* pushButton = new QPushButton(QString::fromUtf8(text), this);
    pushButton->setObjectName(QString::fromLatin1(name));
    connect(pushButton, &QPushButton::clicked, this, action);
    return pushButton;
  };
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(button("Add dielectric", "addDielectric",
                            [this] { AddLayer(BoardLayer::Kind::Dielectric); }));
  buttons->addWidget(
      button("Add copper", "addCopper", [this] { AddLayer(BoardLayer::Kind::Signal); }));
  buttons->addWidget(button("Remove", "removeLayer", [this] { RemoveLayer(); }));
  buttons->addWidget(button("Move up", "moveLayerUp", [this] { MoveLayer(-1); }));
  buttons->addWidget(button("Move down", "moveLayerDown", [this] { MoveLayer(1); }));
  QPushButton* presets = button("Material...", "layerPresets", [] {});
  auto* presetMenu = new QMenu(presets);
  AddSubstratePresets(*presetMenu, [this](const linecalc::SubstratePreset& substrate) {
    ApplyPreset(substrate.er, substrate.lossTangent);
  });
  presets->setMenu(presetMenu);
  buttons->addWidget(presets);
  buttons->addStretch();

  maskPresent_ = new QCheckBox(QStringLiteral("Solder mask"), this);
  maskPresent_->setObjectName(QStringLiteral("maskPresent"));
  maskThickness_ = MaskEdit(this, "maskThickness");
  maskEr_ = MaskEdit(this, "maskEr");
  maskTand_ = MaskEdit(this, "maskTand");
  auto* mask = new QHBoxLayout;
  mask->addWidget(maskPresent_);
  for (auto [caption, edit] : {std::pair{"thickness", maskThickness_}, std::pair{"er", maskEr_},
                               std::pair{"tan \u03b4", maskTand_}}) {
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setBuddy(edit);
    mask->addWidget(label);
    mask->addWidget(edit);
    connect(edit, &QLineEdit::textEdited, this, [this] { Changed(); });
  }
  mask->addStretch();
  connect(maskPresent_, &QCheckBox::toggled, this, [this](bool present) {
    for (QLineEdit* edit : {maskThickness_, maskEr_, maskTand_}) edit->setEnabled(present);
    Changed();
  });

  auto* tableAndButtons = new QHBoxLayout;
  tableAndButtons->addWidget(table_, 1);
  tableAndButtons->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(tableAndButtons, 1);
  layout->addLayout(mask);
}

void StackupLayerEditor::SetLayers(const std::vector<LayerEntry>& layers,
                                   const linecalc::MaskEntries& mask) {
  filling_ = true;
  table_->setRowCount(static_cast<int>(layers.size()));
  for (std::size_t row = 0; row < layers.size(); ++row)
    WriteRow(static_cast<int>(row), layers[row]);
  maskPresent_->setChecked(mask.present);
  maskThickness_->setText(ToQString(mask.thickness));
  maskEr_->setText(ToQString(mask.er));
  maskTand_->setText(ToQString(mask.tand));
  maskLossModel_ = mask.lossModel;
  for (QLineEdit* edit : {maskThickness_, maskEr_, maskTand_}) edit->setEnabled(mask.present);
  filling_ = false;
  Changed();
}

void StackupLayerEditor::WriteRow(int row, const LayerEntry& layer) {
  const bool filling = filling_;
  filling_ = true;
  QComboBox* type = ChoiceCell(*table_, row, kType, kTypeNames, TypeIndex(layer.kind));
  type->setProperty(kKeptProperty,
                    QVariant::fromValue(KeptSettings{
                        layer.dielectricModel == fields::DielectricModel::Constant,
                        layer.roughnessModel == fields::RoughnessModel::Smooth, layer.noduleRadius,
                        layer.nodulesPerArea, layer.faceRoughness}));
  ConnectChoice(type, kType);
  for (auto [column, names, current] :
       {std::tuple{kDielectricModel, std::span<const char* const>(kDielectricModelItems),
                   ModelIndex(layer.dielectricModel)},
        std::tuple{kRoughness, std::span<const char* const>(kRoughnessItems),
                   ModelIndex(layer.roughnessModel)}}) {
    ConnectChoice(ChoiceCell(*table_, row, column, names, current), column);
  }
  table_->cellWidget(row, kRoughness)->setToolTip(RoughnessTip(layer.faceRoughness));
  const std::array<std::string, kColumns> texts{
      "", layer.name,        layer.thickness, layer.er, layer.tand, "", layer.referenceFrequency,
      "", layer.roughnessRms};
  for (int column : {kName, kThickness, kEr, kTand, kReferenceFrequency, kRms})
    table_->setItem(row, column, new QTableWidgetItem(ToQString(texts[column])));
  ShowTypeCells(row);
  filling_ = filling;
}

// A choice's row is found when it changes: rows move.
void StackupLayerEditor::ConnectChoice(QComboBox* choice, int column) {
  connect(choice, &QComboBox::currentIndexChanged, this, [this, choice, column] {
    for (int k = 0; k < table_->rowCount(); ++k) {
      if (table_->cellWidget(k, column) == choice) ShowTypeCells(k);
    }
    Changed();
  });
}

// A copper layer has a name and a roughness, and no er or tan d; a
// dielectric the reverse. A reference frequency belongs to the
// Djordjevic-Sarkar model, an rms to a rough surface.
void StackupLayerEditor::ShowTypeCells(int row) {
  const LayerEntry entry = ReadRow(row);
  const bool dielectric = entry.kind == BoardLayer::Kind::Dielectric;
  const bool wideband = ChoiceIndex(*table_, row, kDielectricModel) > 0;
  const bool rough = ChoiceIndex(*table_, row, kRoughness) > 0;
  const auto enable = [&](int column, bool enabled) {
    QTableWidgetItem* item = table_->item(row, column);
    if (item == nullptr) return;
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    item->setFlags(enabled ? base | Qt::ItemIsEditable : Qt::ItemIsSelectable);
  };
  enable(kName, !dielectric);
  for (int column : {kEr, kTand}) enable(column, dielectric);
  enable(kReferenceFrequency, dielectric && wideband);
  enable(kRms, !dielectric && rough);
  for (auto [column, enabled] :
       {std::pair{kDielectricModel, dielectric}, std::pair{kRoughness, !dielectric}}) {
    if (QWidget* choice = table_->cellWidget(row, column)) choice->setEnabled(enabled);
  }
}

LayerEntry StackupLayerEditor::ReadRow(int row) const {
  LayerEntry layer;
  if (const auto* type = qobject_cast<const QComboBox*>(table_->cellWidget(row, kType)))
    layer.kind = static_cast<BoardLayer::Kind>(std::max(type->currentIndex(), 0));
  layer.thickness = CellText(*table_, row, kThickness).toStdString();
  const QWidget* type = table_->cellWidget(row, kType);
  const KeptSettings kept =
      type != nullptr ? type->property(kKeptProperty).value<KeptSettings>() : KeptSettings{};
  if (layer.kind == BoardLayer::Kind::Dielectric) {
    layer.er = CellText(*table_, row, kEr).toStdString();
    layer.tand = CellText(*table_, row, kTand).toStdString();
    layer.dielectricModel = ChosenModel<fields::DielectricModel>(
        ChoiceIndex(*table_, row, kDielectricModel), kept.explicitConstant);
    if (layer.dielectricModel == fields::DielectricModel::DjordjevicSarkar)
      layer.referenceFrequency = CellText(*table_, row, kReferenceFrequency).toStdString();
  } else {
    layer.name = CellText(*table_, row, kName).toStdString();
    layer.roughnessModel = ChosenModel<fields::RoughnessModel>(
        ChoiceIndex(*table_, row, kRoughness), kept.explicitSmooth);
    if (layer.roughnessModel.value_or(fields::RoughnessModel::Smooth) !=
        fields::RoughnessModel::Smooth)
      layer.roughnessRms = CellText(*table_, row, kRms).toStdString();
    if (layer.roughnessModel == fields::RoughnessModel::Huray) {
      layer.noduleRadius = kept.noduleRadius;
      layer.nodulesPerArea = kept.nodulesPerArea;
    }
    layer.faceRoughness = kept.faceRoughness;
  }
  return layer;
}

std::vector<LayerEntry> StackupLayerEditor::Layers() const {
  std::vector<LayerEntry> layers;
  for (int row = 0; row < table_->rowCount(); ++row) layers.push_back(ReadRow(row));
  return layers;
}

linecalc::MaskEntries StackupLayerEditor::Mask() const {
  return {maskPresent_->isChecked(), maskThickness_->text().trimmed().toStdString(),
          maskEr_->text().trimmed().toStdString(), maskTand_->text().trimmed().toStdString(),
          maskLossModel_};
}

void StackupLayerEditor::FocusEntry(const linecalc::EntryPlace& place) {
  if (place.row < 0) {
    for (auto [key, edit] : {std::pair{"mask_thickness", maskThickness_},
                             std::pair{"mask_er", maskEr_}, std::pair{"mask_tand", maskTand_}}) {
      if (place.key != key) continue;
      edit->setFocus(Qt::OtherFocusReason);
      edit->selectAll();
    }
    return;
  }
  const int column = place.key == "name"                  ? kName
                     : place.key == "thickness"           ? kThickness
                     : place.key == "er"                  ? kEr
                     : place.key == "reference_frequency" ? kReferenceFrequency
                     : place.key == "rms"                 ? kRms
                                                          : kTand;
  table_->setCurrentCell(place.row, column);
  table_->setFocus(Qt::OtherFocusReason);
}

void StackupLayerEditor::AddLayer(BoardLayer::Kind kind) {
  const int row = table_->currentRow() < 0 ? table_->rowCount() : table_->currentRow() + 1;
  LayerEntry layer;
  layer.kind = kind;
  if (kind == BoardLayer::Kind::Dielectric) {
    layer.er = "4.3";
    layer.tand = "0.02";
  } else {
    layer.name = "L" + std::to_string(table_->rowCount() + 1);
  }
  table_->insertRow(row);
  WriteRow(row, layer);
  table_->setCurrentCell(row, kThickness);
  Changed();
}

void StackupLayerEditor::RemoveLayer() {
  const int row = table_->currentRow();
  if (row < 0) return;
  table_->removeRow(row);
  Changed();
}

void StackupLayerEditor::MoveLayer(int step) {
  const int row = table_->currentRow();
  const int target = row + step;
  if (row < 0 || target < 0 || target >= table_->rowCount()) return;
  std::vector<LayerEntry> layers = Layers();
  std::swap(layers[static_cast<std::size_t>(row)], layers[static_cast<std::size_t>(target)]);
  filling_ = true;
  WriteRow(row, layers[static_cast<std::size_t>(row)]);
  WriteRow(target, layers[static_cast<std::size_t>(target)]);
  filling_ = false;
  table_->setCurrentCell(target, table_->currentColumn());
  Changed();
}

void StackupLayerEditor::ApplyPreset(double er, double tand) {
  const int row = table_->currentRow();
  if (row < 0 || ReadRow(row).kind != BoardLayer::Kind::Dielectric) return;
  table_->item(row, kEr)->setText(ToQString(linecalc::FormatNumber(er)));
  table_->item(row, kTand)->setText(ToQString(linecalc::FormatNumber(tand)));
}

void StackupLayerEditor::Changed() {
  if (!filling_ && changed_) changed_();
}

}  // namespace zolmer
