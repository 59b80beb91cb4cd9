#include "window/help_keys.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>

#include "window/help_service.h"

namespace zolmer {

void OfferHelp(QWidget& window, QAbstractButton& button, HelpService& help, int context) {
  const auto showHelp = [&help, context] { help.ShowHelp(kHelpFileName, context); };
  QObject::connect(&button, &QAbstractButton::clicked, &window, showHelp);
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), &window), &QShortcut::activated, &window,
                   showHelp);
}

}  // namespace zolmer
