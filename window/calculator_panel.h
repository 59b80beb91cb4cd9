#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "calculator/core/materials.h"
#include "calculator/core/message_sink.h"
#include "calculator/lines/calculator_form.h"
#include "calculator/lines/calculator_view.h"
#include "window/calculator_names.h"
#include "window/help_service.h"
#include "window/main_window_layout.h"
#include "window/settings_data.h"
#include "window/widget_adapters.h"

namespace zolmer {

// The application's title, which is also the caption of the main window.
inline constexpr char kApplicationTitle[] = "Transmission Line Calculator";

// The main window's position on the screen when the settings file has none.
inline constexpr int kDesignLeft = 316;
inline constexpr int kDesignTop = 107;

// The main window's frame: fixed size, a system menu and a minimise button,
// and no maximise button.
inline constexpr Qt::WindowFlags kMainWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// The calculator's client area: a notebook page per line type, the line
// parameters, the electrical characteristics and the Analyze, Synthesize and
// Help buttons. Without a parent it is a window of its own; inside the
// program's main window (TMainFrame) it is that window's client area, below
// the menu bar, and the placement it restores and saves is that window's.
// Creating it restores the settings file and reads every field silently;
// destroying it saves the settings file. Messages go to `messages` and help
// requests to `help`.
class TCalc1 : public QWidget, public CalculatorView {
  Q_OBJECT

 public:
  TCalc1(MessageSink& messages, HelpService& help, QWidget* parent = nullptr);
  ~TCalc1() override;

  // CalculatorView: the controls by name.
  EntryBox& Edit(std::string_view name) override;
  const UnitList& Units(std::string_view name) override;
  int CurrentPage() const override;
  bool IsShown(std::string_view name) const override;
  void SetShown(std::string_view name, bool shown) override;

  const CalculatorForm& form() const { return *calc_; }

  // A material preset chosen (from a context menu or the menu bar): its
  // values fill the shown fields as if typed, and the fields are read.
  void ChooseSubstrate(const SubstratePreset& substrate);
  void ChooseConductor(const Conductor& conductor);

 signals:
  // A click on Analyze or Synthesize was handled with every entry accepted
  // (the engine may still have refused the line). Tool windows follow the
  // calculator through these; the window's own flow does not depend on them.
  void Analyzed();
  void Synthesized();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormDestroy();
  void ConnectEvents();
  void AdaptControls();
  // The material presets in the context menus of the dielectric constant,
  // loss tangent and conductivity fields.
  void ConnectPresetMenus();
  void ShowPresetMenu(QLineEdit& edit, const QPoint& position);

  Settings CollectSettings() const;
  void ApplySettings(const Settings& settings);

  // Runs an event handler of the calculator. Field exits that happen while
  // a handler runs (a message box taking the focus, the focus moved back to
  // a bad field) start no second handler, and an exception from the handler
  // is shown as an error.
  void RunHandler(const std::function<void()>& handler);
  void EntryExit(Qt::FocusReason reason, bool physical);
  void IgnoreNextPressOn(QWidget* widget);
  bool SwallowPress(QObject* watched, QEvent* event);
  void ShowHelpFor(const QWidget* widget);
  // Whether `widget` is this client area or one of its controls.
  bool Holds(const QWidget* widget) const;
  // Runs a click handler; tells the listeners when every entry was accepted.
  void RunClick(void (CalculatorForm::*click)(), void (TCalc1::*done)());

  MessageSink& messages_;
  HelpService& help_;
  MainWindowControls controls_;
  NamedControls named_;
  std::set<std::string, std::less<>> hidden_;
  std::unique_ptr<CalculatorForm> calc_;
  int runningHandlers_ = 0;
  // The control whose click took the focus out of a rejected field; its
  // press is not acted on.
  QPointer<QWidget> pressToIgnore_;
};

}  // namespace zolmer
