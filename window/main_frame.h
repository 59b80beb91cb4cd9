#pragma once

#include <QMainWindow>

#include "calculator/core/message_sink.h"
#include "window/calculator_names.h"
#include "window/help_service.h"
#include "window/tool_windows.h"

namespace zolmer {

class TCalc1;

// The program's main window: the menu bar (built by BuildMainMenu) above the
// calculator's client area TCalc1, which keeps every control at its place
// and size. The window's size is fixed at the client area plus the menu bar.
// Closing it closes the tool windows; destroying it destroys them before the
// client area, which then saves the settings file.
class TMainFrame : public QMainWindow {
 public:
  TMainFrame(MessageSink& messages, HelpService& help);
  ~TMainFrame() override;

  TCalc1& calculator() { return *calculator_; }
  MessageSink& messages() { return messages_; }
  HelpService& help() { return help_; }
  ToolWindows& tools() { return tools_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  MessageSink& messages_;
  HelpService& help_;
  ToolWindows tools_;
  TCalc1* calculator_ = nullptr;
};

}  // namespace zolmer
