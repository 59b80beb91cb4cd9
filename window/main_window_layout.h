#pragma once

#include <QList>

class QComboBox;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zolmer {

class EntryEdit;

// The client area of the main window, in pixels.
inline constexpr int kClientWidth = 509;
inline constexpr int kClientHeight = 428;

// The controls of the main window that its event handlers are wired to.
struct MainWindowControls {
  QTabWidget* notebook = nullptr;
  QPushButton* analyze = nullptr;
  QPushButton* synthesize = nullptr;
  QPushButton* help = nullptr;
  // Fields whose exit reads the dimensions and line parameters.
  QList<EntryEdit*> physicalEntries;
  // Fields whose exit reads the electrical characteristics.
  QList<EntryEdit*> electricalEntries;
  // Unit lists of the dimensions and line parameters.
  QList<QComboBox*> physicalUnitLists;
  // Unit lists of the electrical characteristics.
  QList<QComboBox*> electricalUnitLists;
};

// Creates every control of the main window inside `window`, each at its
// place with its name, caption, hint and help context, and sets the
// keyboard order.
MainWindowControls BuildMainWindowControls(QWidget& window);

}  // namespace zolmer
