#pragma once

#include <QWidget>

#include "core/message_sink.h"
#include "window/help_service.h"

namespace zolmer {

class TCalc1;

inline constexpr char kPlotWindowTitle[] = "Plot";

// The Plot window: the current page's line against frequency or against its
// width or gap.
class PlotWindow : public QWidget {
 public:
  PlotWindow(TCalc1& calculator, HelpService& help, MessageSink& messages, QWidget* parent);

 private:
  TCalc1& calculator_;
  HelpService& help_;
  MessageSink& messages_;
};

}  // namespace zolmer
