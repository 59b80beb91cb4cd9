/*
 * Qt::Window makes this a top-level window even with a parent; the calculator, help and messages
 * are kept by reference and must outlive it.
 */
#include "window/plot_window.h"

#include "window/tcalc1.h"

namespace zolmer {

PlotWindow::PlotWindow(TCalc1& calculator, HelpService& help, MessageSink& messages,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), calculator_(calculator), help_(help), messages_(messages) {
  setObjectName(QStringLiteral("plotWindow"));
  setWindowTitle(QString::fromLatin1(kPlotWindowTitle));
  resize(720, 520);
}

}  // namespace zolmer
