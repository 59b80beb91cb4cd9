#include "window/calculator_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

#include <stdexcept>

#include "window/calculator_names.h"
#include "window/entry_edit.h"
#include "window/help_context.h"
#include "window/main_settings_file.h"
#include "window/material_menus.h"
#include "window/pictures.h"
#include "window/qt_text.h"
#include "window/settings_binding.h"
#include "window/window_placement.h"

namespace zolmer {
namespace {}  // namespace

TCalc1::TCalc1(MessageSink& messages, HelpService& help, QWidget* parent)
    : QWidget(parent, parent == nullptr ? kMainWindowFlags : Qt::Widget),
      messages_(messages),
      help_(help) {
  setObjectName(QStringLiteral("TCalc1"));
  setWindowTitle(QString::fromLatin1(kApplicationTitle));
  setWindowIcon(QIcon(QPixmap::fromImage(ProgramIcon())));
  setFixedSize(kClientWidth, kClientHeight);
  window()->move(kDesignLeft, kDesignTop);
  controls_ = BuildMainWindowControls(*this);
  AdaptControls();
  ConnectEvents();
  FormCreate();
}

TCalc1::~TCalc1() { FormDestroy(); }

void TCalc1::FormCreate() {
  calc_ = std::make_unique<CalculatorForm>(*this, messages_);
  RunHandler([this] {
    ApplySettings(LoadSettings(kMainWindowKey));
    calc_->ReadAllEntriesSilently();
  });
}

void TCalc1::FormDestroy() {
  if (pressToIgnore_) qApp->removeEventFilter(this);
  SaveSettings(CollectSettings(), kMainWindowKey, messages_);
  calc_.reset();
}

void TCalc1::AdaptControls() {
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    if (!edit->objectName().isEmpty()) {
      named_.AddEdit(edit->objectName().toStdString(), *edit);
    }
  }
  for (QComboBox* list : findChildren<QComboBox*>()) {
    named_.AddUnitList(list->objectName().toStdString(), *list);
  }
}

void TCalc1::ConnectEvents() {
  for (EntryEdit* field : controls_.physicalEntries) {
    field->onExit = [this](Qt::FocusReason reason) { EntryExit(reason, true); };
  }
  for (EntryEdit* field : controls_.electricalEntries) {
    field->onExit = [this](Qt::FocusReason reason) { EntryExit(reason, false); };
  }
  for (QComboBox* list : controls_.physicalUnitLists) {
    connect(list, &QComboBox::activated, this,
            [this] { RunHandler([this] { calc_->PhysUnitChanged(); }); });
  }
  for (QComboBox* list : controls_.electricalUnitLists) {
    connect(list, &QComboBox::activated, this,
            [this] { RunHandler([this] { calc_->UpdateElectrical(); }); });
  }
  connect(controls_.notebook, &QTabWidget::currentChanged, this,
          [this](int page) { RunHandler([this, page] { calc_->tLineNoteBookChange(page); }); });
  connect(controls_.analyze, &QPushButton::clicked, this,
          [this] { RunClick(&CalculatorForm::analyzeClick, &TCalc1::Analyzed); });
  connect(controls_.synthesize, &QPushButton::clicked, this,
          [this] { RunClick(&CalculatorForm::synthesizeClick, &TCalc1::Synthesized); });
  connect(controls_.help, &QPushButton::clicked, this, [this] { ShowHelpFor(controls_.help); });
  auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(helpKey, &QShortcut::activated, this,
          [this] { ShowHelpFor(QApplication::focusWidget()); });
  ConnectPresetMenus();
}

void TCalc1::ConnectPresetMenus() {
  for (const char* name : {"erEdit", "lossTanEdit", "condEdit"}) {
    auto* edit = findChild<QLineEdit*>(QString::fromLatin1(name));
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, this,
            [this, edit](const QPoint& position) { ShowPresetMenu(*edit, position); });
  }
}

void TCalc1::ShowPresetMenu(QLineEdit& edit, const QPoint& position) {
  // The field's own editing menu, with the presets of its material below.
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  menu->addSeparator();
  if (edit.objectName() == QStringLiteral("condEdit")) {
    AddConductorPresets(*menu, [this](const Conductor& conductor) { ChooseConductor(conductor); });
  } else {
    AddSubstratePresets(*menu,
                        [this](const SubstratePreset& substrate) { ChooseSubstrate(substrate); });
  }
  menu->exec(edit.mapToGlobal(position));
}

void TCalc1::ChooseSubstrate(const SubstratePreset& substrate) {
  RunHandler([this, &substrate] { calc_->PresetChosen(PresetValues(substrate)); });
}

void TCalc1::ChooseConductor(const Conductor& conductor) {
  RunHandler([this, &conductor] { calc_->PresetChosen(PresetValues(conductor)); });
}

void TCalc1::RunHandler(const std::function<void()>& handler) {
  if (!calc_) return;  // before creation or after destruction of the state
  ++runningHandlers_;
  try {
    handler();
  } catch (const std::exception& error) {
    messages_.ShowError(error.what(), MessageButton::Ok);
  }
  --runningHandlers_;
}

void TCalc1::RunClick(void (CalculatorForm::*click)(), void (TCalc1::*done)()) {
  bool handled = false;
  RunHandler([this, click, &handled] {
    (calc_.get()->*click)();
    handled = true;
  });
  if (handled && calc_ && !calc_->inputError().IsSet()) emit(this->*done)();
}

void TCalc1::EntryExit(Qt::FocusReason reason, bool physical) {
  // The focus leaving the window (to a message box, a menu, another program)
  // is no exit; nor is the focus moving while a handler runs.
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  if (runningHandlers_ > 0) return;
  QWidget* gaining = QApplication::focusWidget();
  if (physical) {
    RunHandler([this] { calc_->LoadPhysical(); });
  } else {
    RunHandler([this] { calc_->LoadElectrical(); });
  }
  // A click that left a field whose entry was rejected is lost: the focus
  // is back in the rejected field and the clicked control does nothing.
  if (reason == Qt::MouseFocusReason && gaining && QApplication::focusWidget() != gaining) {
    IgnoreNextPressOn(gaining);
  }
}

void TCalc1::IgnoreNextPressOn(QWidget* widget) {
  if (!pressToIgnore_) qApp->installEventFilter(this);
  pressToIgnore_ = widget;
}

bool TCalc1::SwallowPress(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  if (!press && type != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!Holds(widget)) return false;
  const bool onIgnored =
      press && pressToIgnore_ && (widget == pressToIgnore_ || pressToIgnore_->isAncestorOf(widget));
  pressToIgnore_ = nullptr;
  qApp->removeEventFilter(this);
  return onIgnored;
}

bool TCalc1::eventFilter(QObject* watched, QEvent* event) {
  if (pressToIgnore_ && SwallowPress(watched, event)) return true;
  return QWidget::eventFilter(watched, event);
}

bool TCalc1::Holds(const QWidget* widget) const {
  return widget != nullptr && (widget == this || isAncestorOf(widget));
}

void TCalc1::ShowHelpFor(const QWidget* widget) {
  if (!Holds(widget)) widget = this;
  help_.ShowHelp(kHelpFileName, HelpContextOf(widget));
}

EntryBox& TCalc1::Edit(std::string_view name) { return named_.Edit(name); }

const UnitList& TCalc1::Units(std::string_view name) { return named_.Units(name); }

int TCalc1::CurrentPage() const { return controls_.notebook->currentIndex(); }

bool TCalc1::IsShown(std::string_view name) const { return !hidden_.contains(name); }

void TCalc1::SetShown(std::string_view name, bool shown) {
  QWidget* control = findChild<QWidget*>(ToQString(name));
  if (control == nullptr) throw std::out_of_range("No control " + std::string(name));
  if (shown) {
    if (const auto found = hidden_.find(name); found != hidden_.end()) hidden_.erase(found);
  } else {
    hidden_.emplace(name);
  }
  control->setVisible(shown);
}

Settings TCalc1::CollectSettings() const {
  Settings settings;
  settings.placement = PlacementOf(*window());
  settings.tabIndex = controls_.notebook->currentIndex();
  for (std::size_t i = 0; i < kEditFieldControls.size(); ++i) {
    settings.editTexts[i] = named_.Edit(kEditFieldControls[i]).Text();
  }
  for (std::size_t i = 0; i < kUnitListControls.size(); ++i) {
    settings.unitIndices[i] = named_.Units(kUnitListControls[i]).SelectedIndex();
  }
  return settings;
}

void TCalc1::ApplySettings(const Settings& settings) {
  // Without a saved placement the window opens at its design position, kept
  // on the screen like a restored one.
  ApplyPlacement(*window(), settings.placement.value_or(WindowPlacement{kDesignTop, kDesignLeft}));
  // An index outside the pages, or the open page, changes nothing.
  if (settings.tabIndex >= 0 && settings.tabIndex < controls_.notebook->count()) {
    controls_.notebook->setCurrentIndex(settings.tabIndex);
  }
  for (std::size_t i = 0; i < kEditFieldControls.size(); ++i) {
    Edit(kEditFieldControls[i]).SetText(settings.editTexts[i]);
  }
  for (std::size_t i = 0; i < kUnitListControls.size(); ++i) {
    auto* list = findChild<QComboBox*>(ToQString(kUnitListControls[i]));
    const int index = settings.unitIndices[i];
    // An index that names no item leaves the list with no selection.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
  }
}

}  // namespace zolmer
