// The material presets in the real main window: chosen from the entry
// fields' context menus or the menu bar they fill the shown fields in the
// selected units, and the help pages list every material of the presets'
// table.

// The engine header comes before any Qt header: Qt defines a macro named
// SLOT, which is also the name of an engine export.
#include "pravelt.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

#include "calculator/core/material_tables.h"
#include "calculator/core/materials.h"
#include "calculator/core/number_format.h"
#include "calculator/core/settings_file.h"
#include "calculator/lines/line_type.h"
#include "recorders.h"
#include "window/calculator_names.h"
#include "window/calculator_panel.h"
#include "window/help_window.h"
#include "window/main_frame.h"
#include "window/zolmer_application.h"
#include "window_test_support.h"

namespace zolmer {
namespace {

using testing::Q;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The entry of `menu` whose submenu has the title `title`.
QMenu* Submenu(const QMenu& menu, const QString& title) {
  for (QAction* action : menu.actions()) {
    if (action->menu() != nullptr && action->menu()->title().remove(QLatin1Char('&')) == title) {
      return action->menu();
    }
  }
  return nullptr;
}

// The entry of `menu` for the material `name` (its text up to the values).
QAction* Entry(const QMenu& menu, const QString& name) {
  for (QAction* action : menu.actions()) {
    if (action->text().section(QLatin1Char('\t'), 0, 0) == name) return action;
  }
  return nullptr;
}

}  // namespace

class MaterialPresetsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { frame_.reset(); }

  void contextMenuOfTheDielectricFieldsFillsTheSubstrate();
  void conductorIsFilledInTheSelectedUnit();
  void menuBarOffersOnlyThePresetsOfShownFields();
  void helpPagesListEveryMaterial();

 private:
  TCalc1& Calculator() { return frame_->calculator(); }
  QLineEdit* Edit(const char* name) { return Calculator().findChild<QLineEdit*>(name); }
  // Opens the context menu of a field as a right click does, and chooses
  // the entry `name` of its submenu `submenu`. Returns the standard editing
  // entries the menu held (their texts without mnemonics).
  QStringList ChooseFromContextMenu(const char* field, const char* submenu, std::string_view name);

  testing::MessageRecorder messages_;
  testing::HelpRecorder help_;
  std::unique_ptr<TMainFrame> frame_;
};

void MaterialPresetsTest::init() {
  // Each test starts from the first-start values.
  testing::StartAsFirstStart(messages_, help_);
  frame_ = std::make_unique<TMainFrame>(messages_, help_);
  QVERIFY(testing::ShowActive(*frame_));
}

QStringList MaterialPresetsTest::ChooseFromContextMenu(const char* field, const char* submenu,
                                                       std::string_view name) {
  QStringList editing;
  bool chosen = false;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) {
        editing << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
      }
    }
    if (QMenu* presets = Submenu(*menu, QString::fromLatin1(submenu))) {
      if (QAction* entry = Entry(*presets, Q(name))) {
        entry->trigger();
        chosen = true;
      }
    }
    menu->close();
  });
  QLineEdit* edit = Edit(field);
  const QPoint inside(5, 5);
  QContextMenuEvent click(QContextMenuEvent::Mouse, inside, edit->mapToGlobal(inside));
  QApplication::sendEvent(edit, &click);
  if (!chosen) qWarning("No entry %s in %s of %s", std::string(name).c_str(), submenu, field);
  return chosen ? editing : QStringList{};
}

void MaterialPresetsTest::contextMenuOfTheDielectricFieldsFillsTheSubstrate() {
  const QStringList editing =
      ChooseFromContextMenu("erEdit", "Substrate presets", "FR-4 (glass epoxy)");
  QVERIFY(editing.contains(QStringLiteral("Paste")));
  QCOMPARE(Edit("erEdit")->text(), QStringLiteral("4.4"));
  QCOMPARE(Edit("lossTanEdit")->text(), QStringLiteral("0.02"));
  QCOMPARE(Calculator().form().calc().er, 4.4);
  QCOMPARE(Calculator().form().calc().lossTan, 0.02);

  QVERIFY(!ChooseFromContextMenu("lossTanEdit", "Substrate presets", "Sapphire, along the axis")
               .isEmpty());
  QCOMPARE(Edit("erEdit")->text(), QStringLiteral("11.6"));
  QCOMPARE(Edit("lossTanEdit")->text(), QStringLiteral("0.0001"));
  QCOMPARE(Edit("condEdit")->text(), QStringLiteral("4.1E7"));
  QVERIFY(messages_.shown.empty());
}

void MaterialPresetsTest::conductorIsFilledInTheSelectedUnit() {
  constexpr int kSiemensPerMillimetre = 1;
  auto* unit = Calculator().findChild<QComboBox*>("condUnit");
  unit->setCurrentIndex(kSiemensPerMillimetre);
  emit unit->activated(kSiemensPerMillimetre);
  QCOMPARE(Edit("condEdit")->text(), QStringLiteral("41000"));

  QVERIFY(!ChooseFromContextMenu("condEdit", "Conductor presets", "Copper, annealed (100 % IACS)")
               .isEmpty());
  QCOMPARE(Edit("condEdit")->text(), QStringLiteral("58000"));
  QCOMPARE(Calculator().form().calc().cond, 5.8e7);
  QCOMPARE(Edit("erEdit")->text(), QStringLiteral("12.9"));
  QVERIFY(messages_.shown.empty());
}

void MaterialPresetsTest::menuBarOffersOnlyThePresetsOfShownFields() {
  auto* materials = frame_->menuBar()->findChild<QMenu*>("materialsMenu");
  QVERIFY(materials != nullptr);
  QCOMPARE(materials->title(), QStringLiteral("Mate&rials"));
  QMenu* substrates = Submenu(*materials, QStringLiteral("Substrate presets"));
  QMenu* conductors = Submenu(*materials, QStringLiteral("Conductor presets"));
  QVERIFY(substrates != nullptr && conductors != nullptr);
  // The conductor presets follow the conductivity field as the menu opens.
  const auto open = [&] {
    materials->popup(frame_->mapToGlobal(QPoint(0, 0)));
    const bool enabled = conductors->isEnabled();
    materials->close();
    return enabled;
  };

  auto* notebook = Calculator().findChild<QTabWidget*>("tLineNoteBook");
  notebook->setCurrentIndex(static_cast<int>(LineType::GroundedCpw));
  QVERIFY(!open());
  Entry(*substrates, QStringLiteral("Alumina, 99.6 %"))->trigger();
  QCOMPARE(Edit("erEdit")->text(), QStringLiteral("9.8"));
  QCOMPARE(Edit("lossTanEdit")->text(), QStringLiteral("0.0005"));
  QCOMPARE(Calculator().form().calc().er, 9.8);

  notebook->setCurrentIndex(static_cast<int>(LineType::Stripline));
  QVERIFY(open());
  Entry(*conductors, QStringLiteral("Silver"))->trigger();
  QCOMPARE(Edit("condEdit")->text(), QStringLiteral("6.3E7"));
  QCOMPARE(Calculator().form().calc().cond, 6.3e7);
  QVERIFY(messages_.shown.empty());
}

void MaterialPresetsTest::helpPagesListEveryMaterial() {
  HtmlHelpService help;
  help.ShowHelp("PRAVELT.HLP", 1);
  auto* browser = help.window()->findChild<QTextBrowser*>("helpBrowser");
  const QString dielectric = browser->toPlainText();
  for (const Substrate& substrate : Substrates()) {
    QVERIFY2(dielectric.contains(Q(substrate.name)), substrate.name.data());
    QVERIFY(dielectric.contains(Q(FormatNumber(substrate.er))));
    QVERIFY(dielectric.contains(Q(FormatNumber(substrate.lossTangent))));
  }
  help.ShowHelp("PRAVELT.HLP", 2);
  const QString conductivity = browser->toPlainText();
  for (const Conductor& conductor : Conductors()) {
    QVERIFY2(conductivity.contains(Q(conductor.name)), conductor.name.data());
    QVERIFY(conductivity.contains(Q(ConductivityText(conductor.conductivity))));
  }
  QVERIFY(!conductivity.contains(QStringLiteral("<!--")));
}

}  // namespace zolmer

int main(int argc, char** argv) {
  return zolmer::testing::RunWindowTests<zolmer::MaterialPresetsTest>(argc, argv);
}

#include "material_presets_test.moc"
