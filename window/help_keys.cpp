#include "window/help_keys.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

#include "window/help_service.h"

namespace zolmer {

void OfferHelp(QWidget& window, QAbstractButton& button, HelpService& help, int context) {
  const auto showHelp = [&help, context] { help.ShowHelp(kHelpFileName, context); };
  QObject::connect(&button, &QAbstractButton::clicked, &window, showHelp);
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_F1), &window), &QShortcut::activated, &window,
                   showHelp);
}

void CloseOnEscape(QWidget& window) {
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), &window), &QShortcut::activated,
                   &window, &QWidget::close);
}

void AddHelpAndClose(QHBoxLayout& buttons, QWidget& window, HelpService& help, int context) {
  auto* helpButton = new QPushButton(QStringLiteral("&Help"), &window);
  auto* closeButton = new QPushButton(QStringLiteral("Cl&ose"), &window);
  buttons.addStretch();
  buttons.addWidget(helpButton);
  buttons.addWidget(closeButton);
  QObject::connect(closeButton, &QPushButton::clicked, &window, &QWidget::close);
  CloseOnEscape(window);
  OfferHelp(window, *helpButton, help, context);
}

}  // namespace zolmer
