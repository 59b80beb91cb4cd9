#include "window/material_menus.h"

#include <QAction>
#include <QMenu>
#include <QString>

#include "calculator/core/material_tables.h"
#include "calculator/core/number_format.h"
#include "window/calculator_names.h"
#include "window/calculator_panel.h"
#include "window/qt_text.h"

namespace zolmer {

QString PresetEntryText(std::string_view name, const std::string& values) {
  QString text = ToQString(name);
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  // A tab puts the rest of the entry into the menu's right-hand column.
  return text + QLatin1Char('\t') + QString::fromStdString(values);
}

QMenu* AddSubstratePresets(QMenu& menu, const std::function<void(const SubstratePreset&)>& chosen) {
  QMenu* presets = menu.addMenu(QString::fromLatin1(kSubstratePresetsTitle));
  presets->setObjectName(QStringLiteral("substratePresets"));
  for (const SubstratePreset& preset : SubstratePresets()) {
    const std::string values =
        "\u03b5r " + FormatNumber(preset.er) + ", tan \u03b4 " + FormatNumber(preset.lossTangent);
    QAction* entry = presets->addAction(PresetEntryText(preset.name, values));
    QObject::connect(entry, &QAction::triggered, presets, [chosen, preset] { chosen(preset); });
  }
  return presets;
}

QMenu* AddConductorPresets(QMenu& menu, const std::function<void(const Conductor&)>& chosen) {
  QMenu* presets = menu.addMenu(QString::fromLatin1(kConductorPresetsTitle));
  presets->setObjectName(QStringLiteral("conductorPresets"));
  for (const Conductor& conductor : Conductors()) {
    QAction* entry = presets->addAction(
        PresetEntryText(conductor.name, ConductivityText(conductor.conductivity) + " S/m"));
    QObject::connect(entry, &QAction::triggered, presets,
                     [chosen, conductor] { chosen(conductor); });
  }
  return presets;
}

void AddMaterialPresets(QMenu& menu, TCalc1& calculator) {
  AddSubstratePresets(menu, [&calculator](const SubstratePreset& substrate) {
    calculator.ChooseSubstrate(substrate);
  });
  QMenu* conductors = AddConductorPresets(
      menu, [&calculator](const Conductor& conductor) { calculator.ChooseConductor(conductor); });
  QObject::connect(&menu, &QMenu::aboutToShow, conductors, [conductors, &calculator] {
    conductors->setEnabled(calculator.IsShown("condEdit"));
  });
}

}  // namespace zolmer
